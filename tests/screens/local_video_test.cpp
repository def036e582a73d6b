/*
 * Follows video files from disk or from the project's splash setting through the player, both when
 * they play and when they cannot. A local file passes from the finder through a page for its
 * format and a page of options before "cinema_1" loads; a dropped file enters at the format page.
 * One test pages the list of movies on the sphere directly, without any files. Helpers read a
 * button's mark and wait for a scene by name.
 */
#include "core/core.h"
#include "core/events/event_manager.h"
#include "core/files/file_io_local.h"
#include "engine/base/files.h"
#include "engine/host/host.h"
#include "engine/ui/controls.h"
#include "player/scene/movie.h"
#include "screens/menu/category_level.h"
#include "screens/tour.h"
#include "support/test_media.h"

namespace pellora {
namespace {

using namespace tour;
using testing::Contains;
using testing::HasSubstr;
using VRUtils::VRType;

// Blue throughout, while the rooms are red or green, so a single pixel tells whether the video is
// on screen.
const TestClip blue_clip{.colors = {Color::blue, Color::blue, Color::blue}, .tone = {}};

// A chosen option is recognised by the enabled Image on its button. The button has to exist, as
// the result of the lookup is used directly.
bool is_marked(std::string_view button) {
    return uGUIExtension::find<Image>(button)->enabled();
}

// For scenes that come up after a delay of unknown length; the result says whether the name was
// seen, so callers assert it where later steps depend on it.
bool reaches(TestPlayer& player, std::string_view scene) {
    return player.run_until([&] { return scenes::loaded_name() == scene; });
}

TEST(LocalVideos, TheRoadFromTheFinderEndsWithTheVideoPlayingAndKeepsItsOptions) {
    const TempFolder videos;
    // The folder's name contains ".mp4" as well, so the finder must open it as a folder and not
    // take it for a video by its name.
    videos.write("old.mp4 things/clip_360.mp4", blue_clip.mp4());
    TestPlayer player(with_home(rooms(1), home));
    // Set before the finder opens, so that it lists the temporary folder.
    Core::get_instance().current_finder_path = videos.path();
    click(player, "on_finder");
    click_text(player, "old.mp4 things");
    EXPECT_EQ(text_of("current_path_text"), videos.path() / "old.mp4 things");
    click_text(player, "clip_360.mp4");

    EXPECT_EQ(text_of("movie_file_name_text"), "clip_360.mp4");
    // Marked before anything was chosen. Picking another format has to move the mark, not add a
    // second one.
    EXPECT_TRUE(is_marked("on_video_spherical"));
    click(player, "on_video_single_180");
    EXPECT_TRUE(is_marked("on_video_single_180"));
    EXPECT_FALSE(is_marked("on_video_spherical"));
    click(player, "on_play");

    for (const char* control : {"on_fov_plus_10", "on_fov_minus_1", "on_sticky_screen", "on_head_track_simple"}) {
        click(player, control);
    }
    // The field of view starts at 72: plus 10 gives 82, minus 1 gives 81.
    EXPECT_EQ(text_of("fov_text"), "81");
    EXPECT_TRUE(is_marked("on_head_track_simple"));
    EXPECT_FALSE(is_marked("on_head_track_rich"));
    click(player, "on_play");
    player.run_for(1400ms);
    EXPECT_EQ(scenes::loaded_name(), "pellora_advertisement");
    ASSERT_TRUE(reaches(player, "cinema_1"));
    player.run_for(500ms);
    EXPECT_EQ(Core::get_instance().active_player_mode, VRType::Single180);
    EXPECT_THAT(player.pixel({200, 150}), IsNear(Color::blue));

    // A new start shows what was stored: the options keep their values, and the finder reopens in
    // the folder of the clip, from where ".." leads up to the parent.
    player.restart();
    open(player, "pellora_options");
    EXPECT_EQ(text_of("fov_text"), "81");
    EXPECT_TRUE(uGUIExtension::find<Toggle>("on_sticky_screen")->is_on());
    open(player, "pellora_finder");
    EXPECT_THAT(player.visible_texts(), Contains("clip_360.mp4"));
    click_text(player, "..");
    EXPECT_EQ(text_of("current_path_text"), videos.path());
}

TEST(LocalVideos, AFileThatIsNoVideoSaysSoAndLeadsBack) {
    const TempFolder videos;
    videos.write("broken.mp4", "notvideo");
    // The video controls are switched on so that the missing pause button below is due to the
    // failure and not to the setting.
    TestPlayer player(with_home(rooms(1), home).setting(branding_id::enable_video_control, true));
    Core::get_instance().current_finder_path = videos.path();
    click(player, "on_finder");
    click_text(player, "broken.mp4");
    click(player, "on_play");
    click(player, "on_play");
    ASSERT_TRUE(reaches(player, "cinema_1"));
    // Counts exact matches, so a message shown twice fails as well as one that is missing.
    const auto told = [&] { return std::ranges::count(player.visible_texts(), "“broken.mp4” cannot be played."); };
    ASSERT_TRUE(player.run_until([&] { return told() == 1; }));
    EXPECT_FALSE(scenes::find("on_video_pause")) << "a bar that offers to pause";
    // The log gives the full path, while the viewer is told only the file's name.
    EXPECT_THAT(player.log(),
                HasSubstr(concat("The video ", (videos.path() / "broken.mp4").string(), " cannot be played")));

    click(player, "on_back");
    EXPECT_TRUE(reaches(player, "pellora_home"));
}

TEST(LocalVideos, ADroppedFileThatCannotBePlayedStaysOnDisk) {
    TestPlayer player(rooms(1));
    player.settle();
    const auto path = std::filesystem::path(file_io_local::get_instance().get_external_storage_path()) / "broken.mp4";
    ASSERT_TRUE(files::write(path, "no video"));
    host::open_file(path);
    ASSERT_TRUE(reaches(player, "pellora_prepare"));
    player.step(2);
    click(player, "on_play");
    click(player, "on_play");
    ASSERT_TRUE(reaches(player, "cinema_1"));
    player.run_for(1s);
    // A failed playback must not delete or move the file.
    EXPECT_TRUE(files::is_file(path));
}

TEST(LocalVideos, SeventeenOnTheSpherePageAsSixteenAndOne) {
    TestPlayer player(rooms(1));
    player.settle();
    PelloraCategoryLevel& category = *PelloraCategoryLevel::get_finder_category();
    // Seventeen pointers to one and the same empty movie; only their number matters here.
    category.movies.assign(17, std::make_shared<PelloraMovie>());
    category.show(&SceneObject::create("Buttons"));
    player.step(2);
    constexpr std::size_t sides = 2;
    // Everything is built once for each of two sides. The first page has 16 movies and a button
    // for the next page, 34 children; the second has one movie and a button back, 4 children.
    ASSERT_EQ(category.children.size(), sides * (16 + 1));

    // The paging button is built last, so it is the back of the list that is handed over with the
    // event.
    EventManager::get_instance().execute("on_page_next", category.children.back());
    player.step(2);
    EXPECT_EQ(category.children.size(), sides * (1 + 1));
    EXPECT_THAT(player.visible_texts(), Contains("Previous Page"));
    category.apply(nullptr, false);
    EXPECT_TRUE(category.children.empty());
}

TestProject with_splash(std::string video, std::string backend = "") {
    TestProject project = with_home(rooms(1), home);
    project.file("intro", "video", ".mp4", std::move(video)).setting(branding_id::splash_movie, {{"file", "intro"}});
    // An empty name leaves the setting out altogether, so the player uses its default backend.
    return backend.empty() ? project : project.setting(branding_id::video_backend, backend);
}

TEST(Splash, PlaysOnceAcrossTheWindow) {
    TestPlayer player(with_splash(blue_clip.mp4()), {.size = {480, 360}});
    player.run_for(1s);
    // The window is 4 to 3. Blue three pixels from the left edge shows that the clip fills the
    // width, and no blue at a height of 350 out of 360 shows that it keeps its shape and leaves a
    // bar.
    EXPECT_THAT(player.pixel({3, 180}), IsNear(Color::blue));
    EXPECT_THAT(player.pixel({240, 350}), testing::Not(IsNear(Color::blue)));
    player.run_for(2500ms);
    EXPECT_EQ(scenes::loaded_name(), "pellora_home");
}

TEST(Splash, CanBeSkipped) {
    TestPlayer player(with_splash(blue_clip.mp4()));
    click(player, "on_next");
    player.run_for(500ms);
    EXPECT_EQ(scenes::loaded_name(), "pellora_home");
}

TEST(Splash, MovesOnWhenItCannotBePlayed) {
    // Each backend has to report the failure in its own way, so the default and a named one are
    // both tried.
    for (const char* backend : {"", "brovikvr_compatible"}) {
        TestPlayer player(with_splash("no video", backend));
        EXPECT_TRUE(reaches(player, "pellora_home")) << backend;
    }
}

}  // namespace
}  // namespace pellora
