/*
 * Checks the titles on the built-in link that appears when a local video plays flat, and the title
 * its gaze brings up. Each test settles a player, starts a generated clip through
 * play_a_flat_local_video(), finds the link's button by its label and looks at it for a second.
 * Core and DataManager hold the state behind both titles. Arabic labels are compared by how they
 * read after layout, since the stored text and the order on screen differ.
 */
#include "player/scene/link_level.h"

#include "core/core.h"
#include "core/events/event_manager.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "model/data_manager.h"
#include "player/scene/scene_level.h"
#include "player/views/overlays.h"
#include "support/test_media.h"
#include "support/test_player.h"

namespace pellora {
namespace {

/// "Local video", the title of the level scene that the built-in link of the flat video view leads to.
constexpr std::string_view local_video_in_arabic = "\u0641\u064A\u062F\u064A\u0648 \u0645\u062D\u0644\u064A";

/// What a label shows of `text` on one line, from the left, as the program's shaper orders it.
std::string reading_of(std::string_view text) {
    const TextLayout layout(text, *Font::regular(), {.shaper = TextLayout::shaper});
    std::string seen;
    // Joins the lines in the order seen, with nothing between them, so two texts match when their
    // visible letters do.
    for (const TextLayout::Line& line : layout.lines) seen += layout.seen_text(line);
    return seen;
}

/// The button whose label reads so, or null.
SceneObject* button_labelled(std::string_view label) {
    for (Text* text : scenes::find_all<Text>()) {
        // Compares the text as stored, before any shaping, and returns the label's parent for the
        // first match. That parent is the canvas inside the button, not the button itself.
        if (text->text == label) return text->object().parent();
    }
    return nullptr;
}

/// The rectangle of the object, in the space of the button that it belongs to.
Rect area_in(const SceneObject& button, const SceneObject& object) {
    const Rect area = object.rect()->area();
    // Two opposite corners pass through world space into the button's space. They may swap sides
    // on the way, so the smaller and larger of each coordinate are taken: (3, 1) and (0, 4) give a
    // box from (0, 1) to (3, 4).
    const Vec3 one = button.to_local(object.to_world(Vec3(area.min(), 0)));
    const Vec3 other = button.to_local(object.to_world(Vec3(area.max(), 0)));
    return Rect::between(glm::min(Vec2(one), Vec2(other)), glm::max(Vec2(one), Vec2(other)));
}

void play_a_flat_local_video(TestPlayer& player, const TempFolder& folder) {
    Core& core = Core::get_instance();
    // The path and the mode are set before the event that starts the cinema, so that its listeners
    // find them in place. The caller owns the folder and has to keep it while the film plays.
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
    // The link holds a second, prepared form of its Arabic title. The label is looked up by the
    // plain form, so this check makes sure that the two can be told apart.
    EXPECT_NE(link.text_arabic_expanded, link.text_arabic);
    SceneObject* button = button_labelled(link.text_arabic);
    ASSERT_TRUE(button);
    player.look_at(*button);
    player.run_for(1s);
    EXPECT_EQ(core.overlay_text, local_video_in_arabic);
    EXPECT_GT(core.overlay_visibility, 0.9f);
}

TEST(LevelLinks, ShowTheirArabicTitlesAsTheTitlesLaidOutDirectlyRead) {
    // A question mark, a tatweel and Urdu letters stay as they are when the letters are joined, so that only the
    // order of the label tells a title read once from one read twice.
    const std::string titles[] = {
        "\u0643\u064A\u0641 \u062D\u0627\u0644\u0643\u061F",
        "\u0645\u062A\u062D\u0641 \u0627\u0644\u0642\u0640\u0627\u0647\u0631\u0629",
        "\u067E\u0627\u06A9\u0633\u062A\u0627\u0646 \u0679\u06CC\u0645",
    };
    for (const std::string& title : titles) {
        SCOPED_TRACE(title);
        TestPlayer player(TestProject().scene("Hall", Color::black),
                          {.motion_sensors = "mouse", .settings = {{"english", "false"}}});
        player.settle();
        PelloraLinkLevel& link = *DataManager::get_instance().link_levels.at(0);
        // init() runs again after the change so that the prepared form follows the new title. The
        // target level gets the same title because the overlay shows the level's title and not the
        // link's.
        link.text_arabic = title;
        link.init();
        PelloraSceneLevel::find(link.target_pellora_scene_level_id)->title_arabic = title;
        const std::string direct = reading_of(title);
        // Tests the titles themselves: one that read the same after being ordered twice could not
        // reveal the mistake that this test looks for.
        EXPECT_NE(reading_of(link.text_arabic_expanded), direct) << "the title would read backwards ordered twice";

        const TempFolder folder;
        play_a_flat_local_video(player, folder);
        SceneObject* button = nullptr;
        for (Text* text : scenes::find_all<Text>()) {
            // Searches by what the label finally reads as, since its stored text may be in either
            // form. The name keeps the overlay and other texts out of the search.
            if (text->object().name == "label" && reading_of(text->shown_text()) == direct) {
                button = text->object().parent();
            }
        }
        ASSERT_TRUE(button) << "no button's label reads as the title";
        player.look_at(*button);
        player.run_for(1s);
        const std::vector<OverlayBehaviour*> overlays = scenes::find_all<OverlayBehaviour>();
        ASSERT_FALSE(overlays.empty());
        const Text* overlay = overlays.front()->object().get<Text>();
        ASSERT_TRUE(overlay);
        EXPECT_EQ(reading_of(overlay->shown_text()), direct);
    }
}

TEST(LevelLinks, ShowEnglishTitlesWhileEnglishIsOn) {
    TestPlayer player(TestProject().scene("Hall", Color::black), {.motion_sensors = "mouse"});
    player.settle();
    const TempFolder folder;
    play_a_flat_local_video(player, folder);

    // With no settings given, English is on, so the button is found by `text` and the overlay
    // takes the level's English title.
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
        const SceneObject* canvas = button_labelled(Core::get_instance().english ? link.text : link.text_arabic);
        ASSERT_TRUE(canvas);
        // The label's canvas and the ring's "Receiver" are both children of this object, so
        // measuring in its space makes the two rectangles comparable however the button is turned
        // or placed.
        const SceneObject& button = *canvas->parent();
        const Rect ring = area_in(button, *button.find("Receiver"));
        const Rect text = area_in(button, *canvas->find("label"));
        EXPECT_LT(text.max().y, ring.min().y) << "the label's top lies below the ring";
        // A label without any width would pass the check above while showing nothing.
        EXPECT_GT(text.width, 0);
    }
}

}  // namespace
}  // namespace pellora
