/*
 * Puts the developer samples into a running player and works them as a person would, by clicks at
 * panel coordinates, keys and typed text. The fixture holds the folder, console and player that
 * the tests use; the player doesn't go through start-up, so a test adds its samples itself. A
 * sample's fields are set after adding it and before the next frame runs. Results are read from
 * those fields, from files, the log and the console's stored objects.
 */
#include "core/files/file_io_local.h"
#include "core/utils/date_utils.h"
#include "developer/script_samples.h"
#include "developer/service_samples.h"
#include "developer/video_samples.h"
#include "engine/base/files.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "player/video/movie_texture_player.h"
#include "services/network/aws_utils.h"
#include "support/console/stand_in_console.h"
#include "support/test_device.h"
#include "support/test_media.h"
#include "support/test_player.h"

namespace pellora {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

class DeveloperSamples : public testing::Test {
protected:
    // Gives each sample an object of its own, and returns a reference so that its fields can be
    // set before the first frame.
    template <class Sample>
    Sample& add() {
        return SceneObject::create("Sample").add<Sample>();
    }
    /// Counting from the top left, as the panels do.
    void click(float x, float y) { engine.click(Vec2(x, 2 * engine.centre().y - y)); }
    std::string clip(const std::string& name = "clip.mp4") { return folder.write(name, TestClip().mp4()); }
    // Runs frames until a player has a picture; false if none gets one in the time that
    // `run_until` allows.
    bool shows_a_video() {
        return engine.run_until(
            [] { return std::ranges::any_of(scenes::find_all<MovieTexturePlayer>(), &VideoPlayer::has_picture); });
    }

    TempFolder folder;
    StandInConsole console;
    // Declared after `console`, whose settings it needs, and therefore also destroyed before it.
    TestPlayer engine{TestProject().scene("Hall", Color::red), {.settings = console.settings(), .launch = false}};
};

TEST_F(DeveloperSamples, SaveAFileAndRoundTripJson) {
    auto& saver = add<file_io_test>();
    auto& json = add<JsonSerializeTest>();
    auto& sphere = add<OberlakeUtilsUv2Sphere>();
    sphere.samples = 4;
    click(100, 50);
    EXPECT_EQ(saver.message, "hi:)");
    EXPECT_EQ(json.deserialized->child->string_value, "child");
    EXPECT_THAT(json.serialized, HasSubstr(R"("list_int_value":[1,2,3])"));
    // With 4 samples to a side, child 9 is row 2, column 1: v = 2/4 and u = 1/4, which is the
    // point straight along negative z.
    EXPECT_THAT(sphere.object().child(9)->position(), IsNear(Vec3(0, 0, -30)));
}

TEST_F(DeveloperSamples, ShareThroughTheDevice) {
    const TestDevice& device = TestDevice::install();
    add<IntentUsage>();
    click(100, 50), click(100, 250), engine.step(2);
    EXPECT_THAT(device.shared_texts, testing::ElementsAre("Hi", "Hi"));
    EXPECT_TRUE(files::is_file(engine.data_folder() / "capture.png"));
}

TEST_F(DeveloperSamples, DownloadSampleFilesAndPostOneToTheBucket) {
    console.reply("/films/a.mp4", "film");
    auto& downloads = add<FileDownloadDebug>();
    downloads.urls = {console.url("/films/a.mp4"), console.url("/films/missing.mp4")};
    ASSERT_TRUE(engine.run_until([&] { return contains(engine.log(), "missing.mp4 "); }));
    EXPECT_EQ(*files::read(engine.data_folder() / "a.mp4"), "film");
    EXPECT_FALSE(files::is_file(engine.data_folder() / "missing.mp4"));
    EXPECT_THAT(engine.log(), AllOf(HasSubstr("Download completed: " + console.url("/films/a.mp4") + "\n"),
                                    HasSubstr("Downloading: 100"), HasSubstr("HTTP status 404")));

    auto& uploader = add<AWSS3Example>();
    uploader.identity_pool = StandInConsole::identity_pool;
    uploader.bucket = StandInConsole::log_bucket;
    engine.step();
    click(100, 50);
    ASSERT_TRUE(engine.run_until([&] { return !console.objects(StandInConsole::log_bucket).empty(); }));
    const std::string key = AWSUtils::get_instance().last_uploaded_s3_path;
    // The key is a date in the safe format, so it can be parsed back; in the bucket it stands
    // below logs/.
    EXPECT_TRUE(DateUtils::from_safe_string(key)) << key;
    EXPECT_THAT(console.objects(StandInConsole::log_bucket), ElementsAre(Pair("logs/" + key, "Hi there")));
    EXPECT_THAT(console.complaints(), IsEmpty());
}

TEST_F(DeveloperSamples, BrowseFoldersAndPlayTheChosenFile) {
    clip("films/clip.mp4");
    file_finder::current_path = folder.path();
    auto& browser = add<file_finder_example>();
    click(100, 25);
    EXPECT_EQ(file_finder::current_path, folder.path() / "films");
    // Both panels would take clicks at the same places, so the first goes before the second is
    // added. The chosen folder lives on in the static `current_path`.
    browser.remove();

    add<AltVideoFinder>();
    click(100, 75);
    EXPECT_TRUE(shows_a_video());
}

TEST_F(DeveloperSamples, RunTheExampleScriptsAndWhatIsTyped) {
    auto& executor = add<ScriptEngineExampleExecute>();
    executor.object().add<ScriptEngineExampleGUI>();
    executor.editorStyle = Color::white;
    const SceneObject& spinner = add<ScriptEngineIntegrationTest>().object();
    const auto result_of = [&](const std::string& expression) {
        executor.codeString.clear();
        // The x is typed and erased again by the backspace, so it must not reach the script.
        // Adding the result to an empty string turns a list into text joined by commas.
        engine.type("SetText('' + (" + expression + "));x\b");
        return engine.step(), executor.floatingText;
    };
    // Days wrap round both ways: the day before 0 (Monday) is Sunday, and 9 is 9 - 7 = 2,
    // Wednesday.
    EXPECT_EQ(result_of("[Days.Set(0), Days.Prev(), Days.Next(), Days.Set(9)]"), "Monday,Sunday,Monday,Wednesday");
    EXPECT_EQ(result_of("v = new Vector(0.1, 2, 3), x = v.x, v.Reset(), [x, v.z, v instanceof Vector]"), "0.1,0,true");

    click(500, 85), engine.step();
    EXPECT_NEAR(glm::length(executor.object().position()), 2, 1e-4f);
    click(500, 115), engine.press(Key::Left);
    EXPECT_EQ(executor.floatingText, "Sunday");
    EXPECT_GT(angle_between(spinner.forward(), axis::forward), 1);
}

TEST_F(DeveloperSamples, TheVideoPanelPausesAndSeeks) {
    add<AltVideoControl>().path = clip();
    ASSERT_TRUE(shows_a_video());
    const auto& video = *scenes::find_first<MovieTexturePlayer>();
    click(100, 165);
    EXPECT_FALSE(video.is_playing());
    click(200, 75), click(100, 105), engine.step(5);
    EXPECT_NEAR(video.current_time(), video.duration() * 0.6f, 120);
}

TEST_F(DeveloperSamples, VideoScenesLeadFromOneToTheNext) {
    const std::string path = clip();
    // The builders run when their scene is loaded, not here, and hold `path` by reference, so it
    // must outlive the last load.
    scenes::define("play", [&] {
        auto& sample = add<AltVideoPlay>();
        sample.path = path, sample.next_level = "remove", sample.max = 10;
    });
    scenes::define("remove", [&] {
        SceneObject::create("sphere").add<Renderer>(Mesh::sphere());
        add<MainVideoTest>().path = path;
        auto& sample = add<AltVideoPlayAndRemove>();
        sample.object().add<Renderer>(Mesh::quad());
        sample.path = path, sample.timeout = 200;
    });
    auto& loader = add<AltVideoLoad>();
    loader.paths = {clip("a.mp4"), clip("b.mp4"), clip("c.mp4")};
    loader.next_level = "play";

    ASSERT_TRUE(engine.run_until([] { return scenes::loaded_name() == "remove"; }));
    EXPECT_TRUE(scenes::find("sphere")->get<MovieTexturePlayer>());
    EXPECT_TRUE(scenes::find_first<AltVideoPlayAndRemove>());
    // Just past the timeout of 200 that the last scene sets.
    engine.run_for(220ms);
    EXPECT_FALSE(scenes::find_first<AltVideoPlayAndRemove>());
}

}  // namespace
}  // namespace pellora
