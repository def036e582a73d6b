/*
 * Runs the home pages, grids, rings, language choice and side pages of a project in a whole player
 * and checks what a viewer would find there. A test builds a TestProject, starts a TestPlayer on
 * it, acts through clicks, keys, drags or a resting gaze, and then compares the loaded scene,
 * visible texts, pixels or object state. The click and open helpers step three frames by
 * themselves, while raw input such as press, drag or inject needs its own steps before the next
 * check. Changes that take longer, such as entering a room, are awaited with settle, run_for or
 * run_until.
 */
#include "core/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "model/data_manager.h"
#include "player/scene/media.h"
#include "screens/grid/canvas_grid_3d.h"
#include "screens/grid/canvas_grid_base.h"
#include "screens/grid/grid_cell.h"
#include "screens/tour.h"
#include "vr/touch_look.h"

namespace pellora {
namespace {

using namespace tour;
using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

// The page numbers are static members, so they outlive a player and would carry over from one test
// to the next. Setting both to zero makes a grid start on its first page whatever ran before.
class Homes : public testing::Test {
    void SetUp() override { canvas_grid::active_page = canvas_grid_base::active_page = 0; }
};

TEST_F(Homes, EachCoverLeadsIntoTheViewerAndBackAgain) {
    for (const TemplateId id : {home, home_with_pictures, home_with_options}) {
        // Adds the template's number to a failure message, since the same checks run for three
        // templates.
        SCOPED_TRACE(id);
        TestPlayer player(with_home(rooms(2), id));
        // Noted at the start instead of being written out, so that the way back is compared with
        // wherever this template began.
        const std::string home_scene = scenes::loaded_name();
        EXPECT_THAT(player.visible_texts(), Contains("Test project"));
        click(player, "on_start_vr");
        player.settle();
        EXPECT_EQ(player.scene_label(), "Room 1");
        // Escape goes straight to the player and not through a helper, so the three frames in
        // which the scene changes have to be stepped here.
        player.press(Key::Escape);
        player.step(3);
        EXPECT_EQ(scenes::loaded_name(), home_scene);
    }
}

TEST_F(Homes, TheProjectsOwnPicturesReplaceTheTitleAndTheBackdrop) {
    constexpr int logo = 521;
    TestProject project = with_home(rooms(1), home_with_pictures);
    // The value under "file" refers to the picture by the name it was given just before, so the
    // two strings must agree.
    project.picture("logo", Bitmap({32, 16}, Color::blue)).setting(logo, {{"file", "logo"}});
    project.picture("paper", Bitmap({8, 8}, Color::red)).setting(branding_id::default_background, {{"file", "paper"}});
    TestPlayer player(project);
    player.step(5);
    EXPECT_THAT(player.pixel(player.screen_position(*scenes::find("logo_image"))), IsNear(Color::blue));
    // Asks only for a strong red near the corner, not for the exact colour as with the logo.
    EXPECT_GT(player.pixel({4, 4}).r, 0.5f);
    EXPECT_THAT(player.visible_texts(), Not(Contains("Test project")));
    EXPECT_FALSE(shows("on_branding_81"));
}

TEST_F(Homes, TheFolderListIsOrderedAndOpensAFoldersFirstScene) {
    TestProject project;
    // Added against their order, 2 before 1, so a list that kept the order of insertion would
    // start with "Upstairs" and fail the first check.
    project.add("folders", {{"_id", "b"}, {"label", "Upstairs"}, {"order", 2}});
    project.add("folders", {{"_id", "a"}, {"label", "Downstairs"}, {"order", 1}});
    project.scene("Hall", Color::red, {{"folder", "a"}}).scene("Attic", Color::blue, {{"folder", "b"}});
    TestPlayer player(with_home(project, folder_list));
    player.step(2);
    EXPECT_EQ(text_of("name_text"), "Downstairs");
    click_text(player, "Upstairs");
    player.settle();
    EXPECT_EQ(player.scene_label(), "Attic");
}

TEST_F(Homes, TheGridPagesThroughTheScenesAndOpensAgainWhereItWasLeft) {
    // A page holds four cells, so five rooms give one page with Room 1 to Room 4 and a second with
    // Room 5 alone. The buttons that would lead beyond either end are absent.
    TestPlayer player(with_home(rooms(5), grid));
    EXPECT_THAT(player.visible_texts(), IsSupersetOf({"Room 1", "Room 4"}));
    EXPECT_FALSE(shows("on_page_previous"));
    click(player, "on_page_next");
    EXPECT_THAT(player.visible_texts(), Not(Contains("Room 4")));
    EXPECT_FALSE(shows("on_page_next"));
    click_text(player, "Room 5");
    player.settle();
    EXPECT_EQ(player.scene_label(), "Room 5");

    player.press(Key::Escape);
    player.step(3);
    // Room 5 stands only on the second page, so seeing it after the return shows that the page
    // number was kept while the room was open.
    EXPECT_THAT(player.visible_texts(), Contains("Room 5"));
}

TEST_F(Homes, InAHeadsetTheGridStandsInThePlayer) {
    // On this platform the grid appears in the player's scene "cinema_1" and without the flat
    // backdrop, though the project is the same kind as in the paging test.
    TestPlayer player(with_home(rooms(3), grid), {.platform = "quest-android"});
    player.settle();
    EXPECT_EQ(scenes::loaded_name(), "cinema_1");
    EXPECT_THAT(player.visible_texts(), IsSupersetOf({"Room 1", "Room 3"}));
    EXPECT_FALSE(shows("default_background"));
}

TEST_F(Homes, InANarrowHeadsetEachEyeSeesThePageWhole) {
    TestProject project = with_home(rooms(1), home);
    project.marker("hotspots", "sign", "Room 1", {50, 50}, {{"label", "Door"}});
    // One translation is enough to make the player ask for a language before it goes on.
    project.add("translations", {{"hotspot", "sign"}, {"key", "label"}, {"language", "fr"}, {"text", "Porte"}});
    // Side by side, the eyes get 400 by 600 pixels each. That is taller than wide, the shape in
    // which the left and right edges of a page are the first to be cut off.
    TestPlayer player(project, {.platform = "quest-android", .size = {800, 600}});
    // Each corner of the canvas that holds the object.
    const auto expect_whole = [](std::string_view object_name) {
        // Starts at the object itself and climbs until an object with a Canvas is found, or ends
        // at null when there is none.
        const SceneObject* page = scenes::find(object_name);
        while (page && !page->get<Canvas>()) page = page->parent();
        // Inside a lambda a failed assertion leaves only the lambda, so the test goes on to the
        // next page.
        ASSERT_TRUE(page) << object_name;
        // The corners are taken as plus and minus half the size around the canvas's own origin,
        // which presumes that its pivot is in the middle.
        const Vec2 half = page->rect()->size() / 2.0f;
        int eyes = 0;
        for (const Camera* eye : scenes::find_all<Camera>()) {
            // Only enabled cameras that cover half of the window's width count as eyes; a camera
            // over the full width is passed over.
            if (!eye->enabled() || eye->viewport.width != 0.5f) continue;
            ++eyes;
            for (const Vec2& corner : {-half, half, Vec2(-half.x, half.y), Vec2(half.x, -half.y)}) {
                // In viewport terms 0 and 1 are the left and right edges of the eye's picture. The
                // depth has to be checked too, because a point behind the camera can also project
                // between them.
                const Vec3 seen = eye->world_to_viewport(page->to_world(Vec3(corner, 0)));
                EXPECT_TRUE(seen.x > 0 && seen.x < 1 && seen.z > 0) << object_name << " in " << scenes::loaded_name();
            }
        }
        // Without this count the loop would pass when no eye camera was found at all.
        EXPECT_EQ(eyes, 2);
    };
    // The language choice is the first step, and the player hosts it.
    ASSERT_TRUE(player.run_until([] { return shows("page_title"); }));
    ASSERT_EQ(scenes::loaded_name(), "cinema_1");
    expect_whole("page_title");
    open(player, "pellora_info");
    expect_whole("page_title");
    open(player, "pellora_home_ring");
    expect_whole("on_info");
}

TEST_F(Homes, TheRingFadesWithTheDistanceFromTheFront) {
    TestPlayer player(with_home(rooms(8), ring));
    // Gives -1 for an inactive cell, a value no alpha takes, so a hidden cell can be told from a
    // transparent one.
    const auto alpha_of = [](int index) {
        const SceneObject& cell = *DataManager::get_instance().medias[index]->grid_cell->gameobject;
        return cell.active_self() ? cell.get_in_children<RawImage>()->color.a : -1;
    };
    // With cell 0 in front, a cell two steps away is opaque, one three steps away is at half
    // strength and one four steps away is switched off.
    EXPECT_EQ(alpha_of(2), 1);
    EXPECT_EQ(alpha_of(3), 0.5f);
    EXPECT_EQ(alpha_of(4), -1);

    // Turning by minus three steps brings cell 3 to the front. Cells 0 and 6 are then both three
    // steps away and half faded, cell 4 is one step away, and cell 7, at four steps, is hidden.
    // The step afterwards lets the cells take up the new angle.
    scenes::find_first<OberlakeTouchRotateRoot>()->diff_x = -3 * RingCell::step_degrees;
    player.step();
    EXPECT_EQ(alpha_of(0), 0.5f);
    EXPECT_EQ(alpha_of(4), 1);
    EXPECT_EQ(alpha_of(6), 0.5f);
    EXPECT_EQ(alpha_of(7), -1);
}

TEST_F(Homes, ARingCellOpensAPanelThatOpensItsScene) {
    for (const TemplateId id : {ring, ring_in_player}) {
        SCOPED_TRACE(id);
        TestPlayer player(with_home(rooms(3), id));
        player.settle();
        click_text(player, "Room 1");
        click_text(player, "Close");
        // Closing has to remove the panel, or the later click on "Open" could hit the one for Room
        // 1.
        EXPECT_THAT(player.visible_texts(), Not(Contains("Open")));
        click_text(player, "Room 2");
        click_text(player, "Open");
        player.settle();
        EXPECT_EQ(player.scene_label(), "Room 2");
        // The ring must be gone once the room is open, also for the second template.
        EXPECT_FALSE(scenes::find_first<canvas_grid_3d>());
    }
}

TEST_F(Homes, TenLanguagesPageAsNineAndOneAndTheChoiceTranslatesTheProject) {
    TestProject project = rooms(1);
    project.marker("hotspots", "sign", "Room 1", {50, 50}, {{"label", "Door"}});
    // Nine translations and the project's own language make ten entries, one more than a page of
    // nine can hold.
    for (const char* language : {"ja", "zh", "fr", "de", "es", "it", "nl", "sv", "pt"}) {
        project.add(
            "translations",
            {{"hotspot", "sign"}, {"key", "label"}, {"language", language}, {"text", concat("Door-", language)}});
    }
    TestPlayer player(project);
    const auto& menu = *scenes::find_first<canvas_grid_language>();
    EXPECT_EQ(menu.grid_items.size(), 9);
    EXPECT_TRUE(menu.grid_items[0]->get_in_children<RawImage>()->texture);
    click(player, "on_page_next");
    // Asserted and not just expected, because the next line indexes the first item.
    ASSERT_EQ(menu.grid_items.size(), 1);
    // Portuguese, the only entry on this page, has no texture on its image, unlike the first entry
    // of the first page. It must still be listed and clickable.
    EXPECT_FALSE(menu.grid_items[0]->get_in_children<RawImage>()->texture);
    click_text(player, "Portuguese");
    player.settle();
    EXPECT_THAT(player.visible_texts(), Contains("Door-pt"));
}

TEST_F(Homes, AHeadsetsGazePicksALanguageOnlyOnceItHasComeOntoIt) {
    TestProject project = rooms(1);
    project.marker("hotspots", "sign", "Room 1", {50, 50}, {{"label", "Door"}});
    project.add("translations", {{"hotspot", "sign"}, {"key", "label"}, {"language", "fr"}, {"text", "Porte"}});
    TestPlayer player(project, {.platform = "vive-windows"});
    ASSERT_TRUE(player.run_until([] { return shows("page_title"); }));
    const auto* french = TestPlayer::label_reading("French");
    ASSERT_TRUE(french);
    // Of the left eye, whose camera is the main one.
    const auto off_centre = [&] {
        // Halving the x of the window's centre gives the middle of the left half, where the left
        // eye looks.
        return glm::length(player.screen_position(french->object()) - player.centre() * Vec2(0.5f, 1));
    };
    ASSERT_LT(off_centre(), 40) << "the view starts on another button";

    // The gaze rests on the button from the very start, and even four seconds of that must choose
    // nothing. After looking away and back, 2.1 seconds and the settling are enough.
    player.run_for(4s);
    EXPECT_TRUE(shows("page_title"));
    EXPECT_EQ(Core::get_instance().language, "");

    // The viewer looks away and back.
    player.drag({320, 180}, {480, 180}, 10, MouseButton::Right);
    player.run_for(500ms);
    // Mirrors the first drag, 160 pixels each way, so the view should end on the French button
    // again; the assertion below makes sure of it.
    player.drag({480, 180}, {320, 180}, 10, MouseButton::Right);
    ASSERT_LT(off_centre(), 40);
    player.run_for(2100ms);
    player.settle();
    EXPECT_EQ(Core::get_instance().language, "fr");
    EXPECT_THAT(player.visible_texts(), Contains("Porte"));
}

TEST_F(Homes, EveryPageBesideTheHomeHasAWayBack) {
    TestPlayer player(with_home(rooms(1), home));
    for (const char* scene :
         {"pellora_info", "pellora_shared", "pellora_feedback", "pellora_feedback_completed", "pellora_finder",
          "pellora_prepare", "pellora_options", "pellora_main_static", "pellora_main_movie"}) {
        open(player, scene);
        // Asserted, so that a page that did not open is not blamed on its back button.
        ASSERT_EQ(scenes::loaded_name(), scene);
        click(player, "on_back");
        EXPECT_EQ(scenes::loaded_name(), "pellora_home") << scene;
    }
    // The gallery is the finder.
    open(player, "pellora_picture");
    EXPECT_EQ(scenes::loaded_name(), "pellora_finder");
    // Escape leads home just as the button does on the pages above.
    player.press(Key::Escape);
    player.step(3);
    EXPECT_EQ(scenes::loaded_name(), "pellora_home");
}

TEST_F(Homes, TellingAFriendSaysWhereTheInvitationWent) {
    TestPlayer player(with_home(rooms(1), home));
    open(player, "pellora_shared");
    click(player, "on_share");
    player.step(3);
    EXPECT_EQ(text_of("text"), "The invitation is on the clipboard.");
}

TEST_F(Homes, FeedbackIsShownBackAndAnEmptyNoteIsNot) {
    TestPlayer player(with_home(rooms(1), home));
    open(player, "pellora_feedback");
    click(player, "on_feedback_send");
    // As long as the wait after the real note below, so still being on the page means that the
    // empty note was refused and not merely slow.
    player.run_for(1200ms);
    EXPECT_EQ(scenes::loaded_name(), "pellora_feedback");

    // Longer than the field is wide, so that it shows only the end while it is typed.
    const std::string note = "Lovely walk along the harbour, though the pavilion took its time to load today";
    click(player, "feedback_input");
    player.type(note);
    // A quick click: pressed and released within one frame, while the field still shows the end of the note.
    player.move_mouse(player.screen_position(*scenes::find("on_feedback_send")));
    input::inject(input::ButtonEvent{MouseButton::Left, true});
    input::inject(input::ButtonEvent{MouseButton::Left, false});
    player.step(3);
    EXPECT_TRUE(shows("loading"));
    player.run_for(1200ms);
    // Compared with the whole note, so sending only the part that the field had on display would
    // fail.
    EXPECT_EQ(text_of("feedback_result_text"), note);
}

}  // namespace
}  // namespace pellora
