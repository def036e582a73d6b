/*
 * Checks where a file record's contents are looked for, which names are refused, and which files
 * count as still to be downloaded. The cases build records by hand or load them through a project,
 * put copies in the possible places, and ask the record for its image or path. Nothing is removed
 * between the steps that compare places, so each new answer shows which place takes precedence.
 * Paths and download needs are worked out when asked, so the cases change files, records or Core's
 * mode and simply ask again.
 */
#include "core/files/file_io_local.h"
#include "engine/base/files.h"
#include "engine/ui/graphic.h"
#include "model/loaded_project.h"

namespace pellora {
namespace {

using testing::ElementsAre;

// Sets just the two fields that make up the local name, such as "ab12" and ".mp4" for "ab12.mp4";
// the record belongs to no store.
PelloraFile file_named(std::string hash, std::string extension) {
    PelloraFile file;
    file.hash = std::move(hash);
    file.extension = std::move(extension);
    return file;
}

TEST(Files, APictureComesFromTheSdCardThenTheCacheThenThePackage) {
    LoadedProject player(TestProject().picture("photo", Bitmap({4, 4}, Color::red)));
    const PelloraFile& file = *player.store().find_file("photo");
    // Uses a new view each time, so an earlier picture cannot be mistaken for the result. EXPECT
    // stands here because ASSERT cannot be used in a lambda that returns a value; a wait that
    // gives up yields clear, which matches none of the colors.
    const auto shown = [&] {
        std::optional<Color> color;
        file.assign_image(SceneObject::create("view").add<RawImage>(),
                          [&](RawImage& image) { color = image.texture->read_pixels().pixel(0, 0); });
        EXPECT_TRUE(player.run_until([&] { return color.has_value(); }));
        return color.value_or(Color::clear);
    };

    EXPECT_THAT(shown(), IsNear(Color::red));
    // The red packaged picture stays where it is, so green proves that the cached copy wins, and
    // blue then proves that the SD card beats both.
    ASSERT_TRUE(files::write(file.get_copied_path(), Bitmap({4, 4}, Color::green).encode_png()));
    EXPECT_THAT(shown(), IsNear(Color::green));
    ASSERT_TRUE(files::write(file.get_sdcard_path(), Bitmap({4, 4}, Color::blue).encode_png()));
    EXPECT_THAT(shown(), IsNear(Color::blue));
}

TEST(Files, AVideoIsPlayedFromTheBestPlaceThatHasIt) {
    LoadedProject player(
        {},
        {.settings = {{"storage_url", "http://storage.test"}, {"bucket", "files"}, {"cdn_url", "http://cdn.test"}}});
    PelloraFile video = file_named("ab12", ".mp4");
    video.element = "video";
    video.contents_path = "http://storage.test/files/content/x/clip.mp4";
    video.external_streaming_url = "http://other.test/live.m3u8";
    // Without streaming the bare local name is returned, even though both remote addresses are
    // set.
    EXPECT_EQ(video.get_video_path("best"), "ab12.mp4");

    video.streaming = true;
    // The address is rebuilt from its parts: storage URL and bucket are cut off
    // "content/x/clip.mp4", "content" becomes "movie", and the extension gives way to a folder
    // that holds the playlist. The original keeps its path and changes only the host part.
    EXPECT_EQ(video.get_video_path("hd"), "http://cdn.test/movie/x/clip/hls_12M_2048-1536.m3u8");
    EXPECT_EQ(video.get_video_path("safe"), "http://cdn.test/movie/x/clip/hls_2M.m3u8");
    EXPECT_EQ(video.get_video_path("original"), "http://cdn.test/content/x/clip.mp4");
    EXPECT_EQ(video.get_video_path("external"), video.external_streaming_url);

    // With this size "best" names the path in the data folder, although no file has been written
    // there.
    video.size = 1'000'000'001;
    EXPECT_EQ(video.get_video_path("best"), "file://" + (player.data_folder() / "ab12.mp4").string());
    ASSERT_TRUE(files::write(video.get_sdcard_path(), "short"));
    EXPECT_EQ(video.get_video_path("best"), video.get_sdcard_path());
    // The path above was returned without regard to length. This stricter check refuses five bytes
    // where the record says 1,000,000,001, and the file is gone afterwards, so it has to come
    // last.
    EXPECT_FALSE(video.is_sdcard_path_available(true));
    EXPECT_FALSE(files::is_file(video.get_sdcard_path()));
}

TEST(Files, AVideoOnExternalStorageLiesBelowTheMediaRootThatTheDeviceOrTheProjectNames) {
    TestProject project;
    project.setting(branding_id::media_storage, "external_storage");
    project.bundle["app_id"] = "tour";
    LoadedProject player(project);
    const files::Path app_root = files::Path(file_io_local::get_instance().get_external_storage_path()) / "tour";
    const files::Path chosen = player.data_folder() / "chosen", configured = player.data_folder() / "configured";
    PelloraFile video = file_named("ab12", ".mp4");
    // Every root holds a copy, so the path returned shows which root was chosen and not merely
    // which one had the file.
    for (const auto& root : {app_root, chosen, configured}) ASSERT_TRUE(files::write(root / "ab12.mp4", "video"));
    const auto played_from = [&] { return video.get_video_path("best"); };

    EXPECT_EQ(played_from(), "file://" + (app_root / "ab12.mp4").string());
    // The setting replaces the device's default folder, although that still holds a copy.
    ASSERT_TRUE(
        player.load(TestProject(project).setting(branding_id::external_media_root, chosen.string()).bundle.dump()));
    EXPECT_EQ(played_from(), "file://" + (chosen / "ab12.mp4").string());
    // However its editor ends the line, and with the byte order mark that some write first.
    for (const std::string& written :
         {configured.string() + "\n", configured.string() + "\r\n", "\xEF\xBB\xBF" + configured.string() + "\r"}) {
        // The file is read from the app's own folder even while the setting names another root,
        // and its line outranks that setting. It takes effect without loading the project again.
        ASSERT_TRUE(files::write(app_root / "config.txt", written));
        EXPECT_EQ(played_from(), "file://" + (configured / "ab12.mp4").string()) << escape_controls(written);
    }

    // A copy on the SD card still comes first.
    ASSERT_TRUE(files::write(video.get_sdcard_path(), "video"));
    EXPECT_EQ(played_from(), video.get_sdcard_path());
}

TEST(Files, ANameCannotLeadOutOfItsFolder) {
    TestProject project;
    // The first pair is spelled out so that the braced ones take its type. Hash and extension are
    // judged joined: "." and "." make "..", "a" and "/../../b" climb out, and "bundle" with ".txt"
    // would hit the cached bundle's own file.
    for (const auto& [hash, extension] : {std::pair("../outside", ".png"),
                                          {"/etc/passwd", ""},
                                          {"a", "/../../b"},
                                          {".", "."},
                                          {"bundle", ".txt"},
                                          {"fine", "undefined"}}) {
        project.add("files", {{"_id", hash}, {"hash", hash}, {"extension", extension}, {"streaming", true}});
    }
    LoadedProject player(project);
    EXPECT_THAT(ids(player.store().files), ElementsAre("fine"));
    EXPECT_THAT(player.log(), testing::HasSubstr("refused for its name \"../outside.png\""));

    // Records that the console sends singly pass no loader.
    PelloraFile stray = file_named("../outside", ".png");
    stray.streaming = true;
    const files::Path outside = player.data_folder() / "../outside.png";
    // The file really exists, so a deletion that followed the name would be noticed.
    ASSERT_TRUE(files::write(outside, "kept"));
    EXPECT_FALSE(stray.download_require_for_editor());
    EXPECT_FALSE(stray.delete_copy());
    EXPECT_TRUE(files::is_file(outside));
}

TEST(Files, TheEditorDownloadsMoreThanTheViewer) {
    TestProject project;
    project.file("packaged", "image", ".png", "")
        .file("streamed", "video", ".mp4", "", {{"streaming", true}})
        .file("never", "video", ".mp4", "", {{"streaming", true}, {"download", false}})
        .file("rendition", "video", ".mp4", "", {{"parent", "streamed"}})
        .file("shop", "model", ".zip", "")
        .file("android", "assetbundle", ".glb", "", {{"parent", "shop"}, {"rendition_id", "android"}})
        .file("ios", "assetbundle", ".glb", "", {{"parent", "shop"}, {"rendition_id", "ios"}});
    LoadedProject player(project);
    // Filters a copy of the list, so the store keeps its files for the next call.
    const auto missing = [&] {
        auto wanted = player.store().files;
        std::erase_if(wanted, [](const auto& file) { return !file->download_require_for_editor(); });
        return ids(wanted);
    };

    EXPECT_THAT(missing(), ElementsAre("streamed"));
    // Switching the mode is enough; the project is not loaded again. "never" stays out because its
    // download flag is false, and of the model's two renditions just "android" is wanted, in place
    // of "shop" itself.
    Core::get_instance().enable_editor_mode = true;
    EXPECT_THAT(missing(), ElementsAre("packaged", "streamed", "android"));
    EXPECT_THAT(ids(player.store().find_file("shop")->get_files_to_download(player.store().files)),
                ElementsAre("android"));
}

}  // namespace
}  // namespace pellora
