#include "content/screens/page.h"
#include "core/core.h"
#include "device/update_manager.h"
#include "engine/assets/resources.h"
#include "engine/scene/template.h"
#include "screens/canvas/canvas_base.h"
#include "screens/tour.h"
#include "screens/widgets/behaviours.h"
#include "screens/widgets/fonts.h"
#include "screens/widgets/lists.h"
#include "support/console/stand_in_console.h"

namespace pellora {
namespace {

using namespace tour;

SceneObject& new_canvas() {
    return kit::canvas(SceneObject::create("Test canvas")).object();
}

TEST(Widgets, ListsPlaceTheirItemsInRows) {
    TestPlayer player(rooms(1));
    const auto row = resources::load<Template>("Prefabs/on_file_object");
    auto& list = kit::scroll_view(new_canvas(), "list", kit::fill()).object().add<uGUIListGeneric>();
    list.item_prefab = row;
    list.num_x = 2;
    list.debug = true;
    auto& files = kit::group(new_canvas(), "files").add<FileList>();
    auto& images = kit::group(new_canvas(), "images").add<ImageList>();
    images.contents = &images.object();
    images.item_prefab = row;
    player.step();
    files.add_child("clip.mp4");

    EXPECT_THAT(list.contents->child(3)->local_position(), IsNear(Vec3(600, -46, 0)));
    EXPECT_EQ(list.contents->rect()->size(), Vec2(600, 5 * 46));
    EXPECT_TRUE(list.is_all_displayed());
    EXPECT_THAT(files.object().child(0)->local_position(), IsNear(Vec3(0, -80, 0)));
    EXPECT_THAT(images.contents->child(6)->local_position(), IsNear(Vec3(120, -120, 0)));
}

TEST(Widgets, ThemesAndFontsFallBack) {
    TestPlayer player(rooms(1));
    Text& themed = kit::label(new_canvas(), "themed", "", kit::fill());
    auto& theme = themed.object().add<ApplyTheme>();
    EXPECT_EQ(theme.get_color(), Color::hex(0x2980b9));
    theme.key = "unknown";
    player.step();
    EXPECT_EQ(themed.color, Color::black);

    EXPECT_EQ(FontManager::load(2), Font::bold());
    EXPECT_EQ(FontManager::load(99), Font::regular());
}

TEST(Widgets, TheBackButtonShowsOnPhonesAndItsEditorFormOnlyToEditors) {
    struct Case {
        std::string platform;
        bool editor_mode, editor_only, shown;
    };
    const Case cases[] = {
        {"cardboard-android", false, false, true}, {"quest-android", false, false, false},
        {"cardboard-android", false, true, false}, {"quest-android", true, true, false},
        {"cardboard-ios", true, true, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(concat(each.platform, each.editor_mode ? " editing" : "", each.editor_only ? " editor's" : ""));
        TestPlayer player(rooms(1), {.platform = each.platform,
                                     .settings = {{"enable_editor_mode", each.editor_mode ? "true" : "false"}}});
        SceneObject& back = *instantiate("Prefabs/canvas/canvas_back");
        back.get<canvas_back>()->editor_only = each.editor_only;
        player.step(2);
        EXPECT_EQ(back.active_self(), each.shown);
    }
}

TEST(Widgets, AFaderTakesItsTimeAndRemovesItself) {
    TestPlayer player(rooms(1));
    RawImage& image = kit::picture(new_canvas(), "picture", kit::fill());
    uGUIExtension::FadeIn(image, 1);
    player.run_for(520ms);
    EXPECT_NEAR(image.color.a, 0.5f, 0.03f);
    player.run_for(600ms);
    EXPECT_EQ(image.color.a, 1);
    EXPECT_FALSE(image.object().get<FaderSimple>());
}

TEST(Widgets, TheUpdateOfferStartsOnceEvenWhenItIsSkipped) {
    StandInConsole console;
    TestPlayer player(with_home(rooms(1), home), {.settings = console.settings()});
    const auto signals = [&](std::string_view category) {
        return std::ranges::count_if(console.requests("/api"),
                                     [&](const Received& request) { return request.field("category") == category; });
    };
    page::add_update_modal(new_canvas()).set_active(true);
    player.step(2);
    click(player, "on_skip");
    player.run_for(9s);
    EXPECT_TRUE(shows("on_download"));
    player.run_for(2s);
    EXPECT_FALSE(shows("on_download"));
    ASSERT_TRUE(player.run_until([&] { return signals("previewer upgrade start") > 0; }));
    EXPECT_EQ(signals("previewer upgrade start"), 1);
    EXPECT_EQ(signals("previewer upgrade skip"), 1);
}

}  // namespace
}  // namespace pellora
