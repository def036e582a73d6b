/*
 * Checks the steps that stand between the home page and a room: view choices, the sign-in keyboard
 * and the downloads. For downloads a StandInConsole serves files that the package lacks, and its
 * faults hold or break a transfer at a chosen file, so that a passing state can be examined at
 * leisure. The usual order is to set the fault, start the request, wait for the state, then lift
 * the fault and let it finish. The sign-in test also reads the requests the console received.
 */
#include "analytics/incident_manager.h"
#include "analytics/logging_manager.h"
#include "core/core.h"
#include "engine/base/files.h"
#include "engine/scene/template.h"
#include "model/levels/template_level.h"
#include "screens/canvas/canvas_keyboard.h"
#include "screens/download/download_screens.h"
#include "screens/menu/dialog.h"
#include "screens/tour.h"
#include "services/cache/cache_file_manager.h"
#include "support/console/stand_in_console.h"

namespace pellora {
namespace {

using namespace tour;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// Two rooms whose pictures are on the console and not in the package.
TestProject hosted_rooms(StandInConsole& console, TemplateId step) {
    TestProject project = with_step(rooms(2), step);
    // The exchange hands the pictures to the console and leaves the project's own media empty in
    // one go, so the player has to fetch them.
    console.host_files(project.bundle, std::exchange(project.media, {}));
    return project;
}

// Looks for the finished file under the name made from the room's title, such as "Room
// 2_picture.png".
bool is_cached(const TestPlayer& player, int room) {
    return files::is_file(player.data_folder() / concat("Room ", room, "_picture.png"));
}

TEST(Steps, TheChoicesSetTheViewAndBackRetracesThem) {
    TestProject project = with_home(rooms(1), home);
    for (const TemplateId step : {instructions, dual_view_choice, gyro_choice, waiting})
        project = with_step(project, step);
    TestPlayer player(project, {.motion_sensors = "mouse"});
    // Next passes the instructions, back returns to them, and next is needed a second time before
    // the two choices follow. The waiting step gets no click, because it moves on by itself.
    click(player, "on_start_vr");
    click(player, "on_next");
    click(player, "on_back");
    click(player, "on_next");
    click(player, "on_dualview_off");
    click(player, "on_gyro_off");
    player.settle();
    EXPECT_EQ(player.scene_label(), "Room 1");
    EXPECT_FALSE(Core::get_instance().dual_view);
    EXPECT_EQ(Core::get_instance().headtracking_mode, VRUtils::VRHeadTrakingMode::Nothing);
}

TEST(Keyboard, KeysAndTypingSpellTheViewersIdWithoutBeingReported) {
    StandInConsole console;
    // Verbose, so that the search for key names further down covers the fuller log.
    TestPlayer player(with_step(rooms(1), sign_in), {.settings = console.settings({{"verbose", "true"}})});
    EXPECT_THAT(player.visible_texts(), Contains("Enter your ID"));
    // Deleting from the empty field changes nothing, and "x" is wiped by "clr". Shift gives "A",
    // the capital "SFT" switches back for "n", and a space follows. The symbol layout supplies
    // "€", which is deleted, and "!", which leaves "An !".
    for (const char* key : {"del", "x", "clr", "sft", "A", "SFT", "n", "space", "#+=", "€", "del", "!"}) {
        click(player, concat("on_input_", key));
    }
    EXPECT_EQ(text_of("input_text"), "An !");
    EXPECT_THAT(player.visible_texts(), Not(Contains("Enter your ID")));

    scenes::find_first<canvas_keyboard>()->enable_password_protection = true;
    // Two backspaces remove "!" and the space, then "jé" makes "Anjé". Protection hides all but
    // the last character, and "é" counts as one although it takes two bytes in UTF-8.
    player.type("\b\bjé");
    EXPECT_EQ(text_of("input_text"), "***é");
    player.type("\n");
    player.settle();
    // The stars are for display only; the ID that is kept is the text as typed.
    EXPECT_EQ(LoggingManager::get_instance().enduser_id, "Anjé");
    EXPECT_EQ(player.scene_label(), "Room 1");
    // The names of the clicked keys would spell out the ID, so they may appear neither in the log
    // nor in a request.
    EXPECT_THAT(player.log(), Not(HasSubstr("on_input_")));
    for (const Received& request : console.requests()) {
        EXPECT_THAT(request.target + request.body, Not(HasSubstr("on_input_")));
    }
}

TEST(Keyboard, APackagesLayoutHasItsKeysWhateverEndsItsRows) {
    TestPlayer player(with_step(rooms(1), sign_in));
    // Rows ended by CR LF, a lone CR and LF.
    ASSERT_TRUE(files::write(player.package_folder() / "keyboard/full_en.txt", "q w\r\ne r\rt go\n"));
    // The layout is written into the folder of a player that already exists, so a new start is
    // needed to read it.
    player.restart();
    // These keys stand next to the row ends: "w" before CR LF, "r" before the lone CR and "t"
    // right after it. An ending left on a key would change its name and the click would miss.
    for (const char* key : {"w", "r", "t"}) click(player, concat("on_input_", key));
    EXPECT_EQ(text_of("input_text"), "wrt");
}

TEST(Downloads, ShowTheirProgressCanBeCancelledAndThenPlayWithoutTheConsole) {
    StandInConsole console;
    TestPlayer player(hosted_rooms(console, download_or_stream), {.settings = console.settings()});
    EXPECT_THAT(player.visible_texts(), Contains("2 files, 0.0 MB"));
    EXPECT_FALSE(shows("on_download_play"));

    // Room 1 can finish while Room 2 hangs, which holds the download at one file of two, or 50%.
    console.set_fault("/cdn/content/Room 2", Fault::Stall);
    click(player, "on_download");
    // The second click comes while the download is running and must not start another; the single
    // request for Room 1 below confirms it.
    click(player, "on_download");
    ASSERT_TRUE(player.run_until([&] { return !console.requests("/cdn/content/Room 2").empty(); }));
    player.step(2);
    EXPECT_EQ(text_of("progress_text"), "50%");
    EXPECT_EQ(console.requests("/cdn/content/Room 1").size(), 1);
    click(player, "on_download_cancel");
    EXPECT_FALSE(shows("progress_text"));
    // Cancelling also discards Room 1, although its transfer was complete.
    EXPECT_FALSE(is_cached(player, 1));

    console.set_fault("/cdn/content/Room 2", Fault::None);
    click(player, "on_download");
    ASSERT_TRUE(player.run_until([] { return shows("on_download_play"); }));
    // With the console gone, the red picture of Room 1 can come only from the files on disk.
    console.stop();
    player.restart();
    click(player, "on_download_play");
    player.settle();
    EXPECT_THAT(player.pixel({40, 200}), IsNear(Color::red));
}

TEST(Downloads, AFailureIsAnIncidentAndTheViewerCanStillStream) {
    StandInConsole console;
    TestPlayer player(hosted_rooms(console, download_or_stream), {.settings = console.settings()});
    // Only Room 2 fails. Room 1, the scene that opens, can still be streamed at the end of the
    // test.
    console.set_fault("/cdn/content/Room 2", Fault::Fail);
    click(player, "on_download");
    ASSERT_TRUE(player.run_until([] { return IncidentManager::get_instance().latest_incident != nullptr; }));
    EXPECT_THAT(player.visible_texts(), Contains(StartsWith("The download failed")));

    // The test puts up the incident panel itself, and the panel picks up the incident that was
    // already recorded.
    instantiate("Prefabs/canvas/canvas_incident");
    player.step(2);
    EXPECT_THAT(text_of("incident_text"), StartsWith("download_error is occured."));
    click(player, "on_incident_ok");
    click(player, "on_streaming");
    player.settle();
    EXPECT_THAT(player.pixel({40, 200}), IsNear(Color::red));
}

TEST(Downloads, TheStepsBuildTheirOwnRequestAndCountItsFiles) {
    StandInConsole console;
    TestPlayer player(with_step(hosted_rooms(console, network_question), download), {.settings = console.settings()});
    // Keeps the second file unfinished for long enough to read its line of progress.
    console.set_fault("/cdn/content/Room 2", Fault::StallHalfway);
    EXPECT_THAT(text_of("dialog_text"), HasSubstr("0.0 MB"));
    click(player, "on_network_on");
    EXPECT_TRUE(Core::get_instance().cache_file_manager->allow_career_network);
    ASSERT_TRUE(player.run_until([] { return text_of("download_text").starts_with("Downloading file 2 of 2"); }));
    console.set_fault("/cdn/content/Room 2", Fault::None);
    ASSERT_TRUE(player.run_until([] { return scenes::loaded_name() == "cinema_1"; }));
    // The file is complete by the time the player's scene is loaded, so the step waited for the
    // whole download.
    EXPECT_TRUE(is_cached(player, 2));
}

TEST(Downloads, SizesAreWholeKilobytesShownAsMegabytes) {
    // Bytes are first cut to whole kilobytes: 1023 bytes give 0 and so "0.0", while 1047552 bytes
    // are 1023 kilobytes, just under one megabyte, and round to "1.0". The last case exceeds 32
    // bits.
    const std::pair<std::int64_t, std::string> cases[] = {
        {1023, "0.0"}, {1047552, "1.0"}, {5767168, "5.5"}, {std::int64_t{5} << 30, "5120.0"}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(format_megabytes(bytes), text);
}

TEST(Downloads, TheModalReplacesAScreensContentEvenWhileItLoads) {
    StandInConsole console;
    TestProject project = with_home(rooms(1), grid);
    project.file("leaflet", "text", ".txt", std::string(3 << 20, 'x'));
    console.host_files(project.bundle, project.media, false);
    // Removed only after the console has been given its copy, which leaves the leaflet as the one
    // file the package lacks.
    project.media.erase("leaflet.txt");
    TestPlayer player(project, {.settings = console.settings()});
    console.set_fault("/cdn/content/leaflet", Fault::StallHalfway);
    scenes::find_first<canvas_base>()->loading_start();
    Core::get_instance().cache_file_manager->start(nullptr, *uncached_media_request());
    // Half of 3 MB is 1.5, shown without its fraction as 1.
    ASSERT_TRUE(player.run_until([] { return text_of("figures/size") == "1 / 3MB"; }));
    EXPECT_FALSE(shows("canvas_root") || shows("loading_root"));
    console.set_fault("/cdn/content/leaflet", Fault::None);
    // The screen was put into its loading state before the modal covered it and never left it, so
    // the loading view has to come back and not the content.
    ASSERT_TRUE(player.run_until([] { return shows("loading_root"); }));
    EXPECT_FALSE(shows("canvas_root") || shows("modal_download_root"));
}

TEST(Downloads, ThePanelsOnTheSphereAskAndTheirCancelEndsTheRequest) {
    StandInConsole console;
    TestProject project = rooms(1);
    // 1572864 bytes are 1.5 times 1048576, the "1.5 MB" that the dialog must name.
    project.file("leaflet", "text", ".txt", std::string(1572864, 'x'));
    console.host_files(project.bundle, project.media, false);
    project.media.erase("leaflet.txt");
    TestPlayer player(project, {.settings = console.settings()});
    player.settle();
    console.set_fault("/cdn/content/leaflet", Fault::StallHalfway);

    constexpr float ahead = 0.75f, horizon = 0.5f;
    PelloraDialogDownload dialog(ahead, horizon, nullptr);
    PelloraProgress panel(ahead, horizon, nullptr);
    const auto request = uncached_media_request();
    int cancelled = 0;
    // Agreeing in the dialog opens the progress panel, whose own cancel raises the counter. Both
    // callbacks capture local variables by reference, so the panels may not outlive this test.
    dialog.open(*request, [&] { panel.open(*request, {}, [&] { ++cancelled; }); }, {});
    player.step(3);
    EXPECT_THAT(player.visible_texts(), Contains(HasSubstr("1.5 MB")));
    click(player, "ButtonYes");
    // Nothing else here updates the panel, so the condition does it on each try before reading the
    // progress.
    ASSERT_TRUE(player.run_until([&] { return panel.update(), panel.progress > 0; }));
    click(player, "ButtonNo");
    EXPECT_EQ(cancelled, 1);
    // The transfer is still held halfway, so it can end only through the cancel. It may take some
    // frames, hence the wait.
    EXPECT_TRUE(player.run_until([] { return !Core::get_instance().cache_file_manager->in_downloading(); }));
}

}  // namespace
}  // namespace pellora
