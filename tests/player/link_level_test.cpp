#include "player/scene/link_level.h"

#include "core/core.h"
#include "core/events/event_manager.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "model/data_manager.h"
#include "support/test_media.h"
#include "support/test_player.h"

namespace pellora {
namespace {

/// "Local video", the title of the level scene that the built-in link of the flat video view leads to, one word to a
/// line: each word joined and read from the right, the first one on top.
constexpr std::string_view local_video_in_arabic = "\uFEEE\uFEF3\uFEAA\uFEF4\uFED3\n\uFEF2\uFEE0\uFEA4\uFEE3";

/// The button whose label reads so, or null.
SceneObject* button_labelled(std::string_view label) {
    for (Text* text : scenes::find_all<Text>()) {
        if (text->text == label) return text->object().parent();
    }
    return nullptr;
}

/// The rectangle of the object, in the space of the button that it belongs to.
Rect area_in(const SceneObject& button, const SceneObject& object) {
    const Rect area = object.rect()->area();
    const Vec3 one = button.to_local(object.to_world(Vec3(area.min(), 0)));
    const Vec3 other = button.to_local(object.to_world(Vec3(area.max(), 0)));
    return Rect::between(glm::min(Vec2(one), Vec2(other)), glm::max(Vec2(one), Vec2(other)));
}

void play_a_flat_local_video(TestPlayer& player, const TempFolder& folder) {
    Core& core = Core::get_instance();
    core.active_movie_path = folder.write("holiday.mp4", TestClip{.colors = {Color::blue}}.mp4());
    core.active_player_mode = VRUtils::VRType::Single;
    EventManager::get_instance().execute("on_cinema");
    player.run_for(1s);
}

TEST(LevelLinks, GazingAtOneShowsTheTitleOfItsLevelInArabicWhenEnglishIsOff) {
    TestPlayer player(TestProject().scene("Hall", Color::black),
                      {.motion_sensors = "mouse", .settings = {{"english", "false"}}});
    player.settle();
    const Core& core = Core::get_instance();
    const TempFolder folder;
    play_a_flat_local_video(player, folder);

    const PelloraLinkLevel& link = *DataManager::get_instance().link_levels.at(0);
    EXPECT_NE(link.text_arabic_expanded, link.text_arabic);
    SceneObject* button = button_labelled(link.text_arabic_expanded);
    ASSERT_TRUE(button);
    player.look_at(*button);
    player.run_for(1s);
    EXPECT_EQ(core.overlay_text, local_video_in_arabic);
    EXPECT_GT(core.overlay_visibility, 0.9f);
}

TEST(LevelLinks, ShowEnglishTitlesWhileEnglishIsOn) {
    TestPlayer player(TestProject().scene("Hall", Color::black), {.motion_sensors = "mouse"});
    player.settle();
    const TempFolder folder;
    play_a_flat_local_video(player, folder);

    SceneObject* button = button_labelled(DataManager::get_instance().link_levels.at(0)->text);
    ASSERT_TRUE(button);
    player.look_at(*button);
    player.run_for(1s);
    EXPECT_EQ(Core::get_instance().overlay_text, "Local video");
}

TEST(LevelLinks, FillTheirRingAroundTheLabelAndNeverOverIt) {
    for (const char* english : {"true", "false"}) {
        SCOPED_TRACE(english);
        TestPlayer player(TestProject().scene("Hall", Color::black),
                          {.motion_sensors = "mouse", .settings = {{"english", english}}});
        player.settle();
        const TempFolder folder;
        play_a_flat_local_video(player, folder);

        const PelloraLinkLevel& link = *DataManager::get_instance().link_levels.at(0);
        const SceneObject* canvas =
            button_labelled(Core::get_instance().english ? link.text : link.text_arabic_expanded);
        ASSERT_TRUE(canvas);
        const SceneObject& button = *canvas->parent();
        const Rect ring = area_in(button, *button.find("Receiver"));
        const Rect text = area_in(button, *canvas->find("label"));
        EXPECT_LT(text.max().y, ring.min().y) << "the label's top lies below the ring";
        EXPECT_GT(text.width, 0);
    }
}

}  // namespace
}  // namespace pellora
