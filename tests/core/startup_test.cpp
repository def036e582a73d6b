/*
 * Runs a whole player on a small test project and checks what start-up leaves behind: the scene it
 * reaches, the files it keeps or clears, and the state of its singletons. A `TestPlayer` goes
 * through start-up while it is constructed unless `.launch` is false, so consoles, faults and
 * settings have to be ready before it. With `.launch = false` the test calls `launch::begin()`
 * itself and can watch the frames that follow. The last test runs the built program as a separate
 * process instead.
 */
#include <sys/wait.h>

#include <thread>

#include "core/config_manager.h"
#include "core/core.h"
#include "core/events/router.h"
#include "core/screen/status_views.h"
#include "core/startup/launch.h"
#include "engine/base/files.h"
#include "engine/host/host.h"
#include "engine/scene/scenes.h"
#include "model/branding_id.h"
#include "services/network/http_task.h"
#include "support/console/stand_in_console.h"
#include "support/test_player.h"

namespace pellora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// How long a console that is slow keeps its answers back: longer than start-up's checks wait for a byte, and far
/// shorter than any other request does while they wait as `Patience` has them.
constexpr std::chrono::milliseconds slow{600};

/// Has start-up's checks and the other requests wait a tenth of their time or less, until it is dropped.
class Patience {
public:
    // The values belong together: start-up's checks give up after 200 ms, a held-back answer comes
    // after 600 ms (`slow`), and other requests wait for 3 s. The same delay is thus too long for
    // start-up and short enough for a later request.
    Patience()
        : startup_(std::exchange(HttpTask::startup_patience, 200ms)),
          other_(std::exchange(http::default_patience, 3s)) {}
    // The patiences are globals, so without this the tests that run later in the same process
    // would inherit the short ones.
    ~Patience() {
        HttpTask::startup_patience = startup_;
        http::default_patience = other_;
    }

private:
    std::chrono::milliseconds startup_, other_;
};

TestProject room(const std::string& name, Color color = Color::red) {
    return TestProject().scene(name, color);
}

TEST(Startup, ReachesTheFirstSceneWithoutAnythingFlashingBy) {
    for (const char* platform : {"cardboard-android", "quest-android"}) {
        SCOPED_TRACE(platform);
        TestPlayer player(room("Hall"), {.platform = platform, .launch = false});
        launch::begin();
        const Vec2 probe = player.centre() * 0.6f;
        for (int frame = 0; frame < 30 && player.scene_label() != "Hall"; ++frame) {
            EXPECT_THAT(player.visible_texts(), IsEmpty()) << scenes::loaded_name();
            player.step();
            // The frame that brings in Hall may already show its red, so the loop ends before the
            // check for black.
            if (player.scene_label() == "Hall") break;
            EXPECT_THAT(player.pixel(probe), IsNear(Color::black)) << scenes::loaded_name();
        }
        ASSERT_EQ(player.scene_label(), "Hall");
        player.settle();
        EXPECT_THAT(player.pixel(probe), IsNear(Color::red));
    }
}

TEST(Startup, KeepsTheCachedBundleUntilThePackageChanges) {
    TestPlayer player(room("Hall"));
    ASSERT_TRUE(files::write(player.data_folder() / "bundle.txt", room("Cached").bundle.dump()));
    player.restart();
    EXPECT_EQ(player.scene_label(), "Cached");

    // Nothing here removes bundle.txt, which names another scene; the changed package has to win
    // over it.
    room("Garden").write_package(player.package_folder());
    player.restart();
    EXPECT_EQ(player.scene_label(), "Garden");
}

TEST(Startup, ClearsWhatAWriterThatWasKilledLeftBehind) {
    // Above any number that Linux gives a process.
    constexpr int ended_process = 4'194'305;
    TempFolder card;
    // A kiosk stores its media on the card, here outside the data folder.
    for (const bool kiosk : {false, true}) {
        SCOPED_TRACE(kiosk ? "kiosk" : "data folder");
        TestPlayer player(room("Hall"), {.settings = {{"enable_kiosk", kiosk ? "true" : "false"},
                                                      {"external_storage", card.path().string()}}});
        const files::Path folder = kiosk ? card.path() / "pellora/files" : player.data_folder() / "cache";
        // The name of a partial file begins with its writer's process number, here
        // .4194305-7.partial, which is how a dead writer can be told from a live one.
        const files::Path left = folder / concat(".", ended_process, "-7.partial");
        const files::Path running = folder / concat(".", getpid(), "-99.partial");
        // Has the dot and the two numbers but not the ending .partial, so it counts as a stored
        // file and must survive.
        const files::Path stored = folder / ".1-2.mp4";
        for (const auto& path : {left, running, stored}) ASSERT_TRUE(files::write(path, "half a film"));

        player.restart();
        EXPECT_FALSE(files::is_file(left));
        EXPECT_TRUE(files::is_file(running)) << "its writer still runs";
        EXPECT_TRUE(files::is_file(stored));
        EXPECT_EQ(player.scene_label(), "Hall");
    }
}

TEST(Startup, AFileHandedOverAtLaunchWaitsForStartUpToPass) {
    TestPlayer player(room("Hall"), {.launch = false});
    TempFolder folder;
    const auto video = folder.write("my 100% film.mp4", "");
    launch::begin();
    // Comes right after `begin` with no frame in between, so start-up can't have finished. The
    // path must be kept until then, and its spaces and percent sign must reach `active_movie_path`
    // unaltered.
    host::open_file(video);
    player.run_for(2s);
    EXPECT_EQ(scenes::loaded_name(), "pellora_prepare");
    EXPECT_EQ(Core::get_instance().active_movie_path, video);
}

TEST(Startup, FetchesTheConfigurationAndChecksTheConnection) {
    StandInConsole console;
    console.configure({{"enable_eyetrack", true}});
    TestPlayer player(room("Hall"), {.settings = console.settings({{"package_hash", "abc"}, {"verbose", "true"}})});

    const Received request = console.requests("/api/platform/app_config").at(0);
    // A form body with its fields in a fixed order. The username is empty since no credentials
    // were given, and the body still ends in an ampersand.
    EXPECT_EQ(request.body, concat("package_hash=abc&platform=cardboard-android&device_id=",
                                   Core::get_instance().device_id, "&packaging_method=sign&username=&"));
    EXPECT_EQ(console.requests("/version").size(), 1u);
    EXPECT_FALSE(Core::get_instance().is_no_internet_connection());
    ASSERT_FALSE(ConfigManager::get_instance().offline());
    EXPECT_TRUE(ConfigManager::get_instance().app_config->enable_eyetrack);
    EXPECT_THAT(player.log(), Not(HasSubstr(StandInConsole::publisher_apikey)));
    EXPECT_THAT(console.complaints(), IsEmpty());
}

TEST(Startup, GoesOnOfflineWhenTheConsoleMisbehaves) {
    // `Fault::None` stands for a console that is stopped, the other three for one that answers
    // badly. All four leave the configuration offline, but the connection counts as missing just
    // in the first case, because a bad answer still shows that the console can be reached.
    for (const Fault fault : {Fault::None, Fault::Fail, Fault::Garbage, Fault::Truncate}) {
        SCOPED_TRACE(static_cast<int>(fault));
        StandInConsole console;
        const auto settings = console.settings();
        const bool refuses = fault == Fault::None;
        refuses ? console.stop() : console.set_fault("/", fault);

        TestPlayer player(room("Hall"), {.settings = settings});
        EXPECT_EQ(player.scene_label(), "Hall");
        EXPECT_TRUE(ConfigManager::get_instance().offline());
        EXPECT_EQ(Core::get_instance().is_no_internet_connection(), refuses);
    }
}

TEST(Startup, GivesUpSoonOnASilentConsoleButWaitsForASlowOneLater) {
    const Patience patience;
    StandInConsole console;
    // The path says nothing for `slow` from the arrival of its next request.
    std::vector<std::jthread> answers;
    // Stalls `path` and starts a thread that lifts the fault `slow` after the next request
    // arrives. The requests are counted beforehand on the calling thread, so one that comes before
    // the new thread gets to run is noticed too.
    const auto answer_late = [&](const std::string& path) {
        const std::size_t earlier = console.requests(path).size();
        console.set_fault(path, Fault::Stall);
        // `answers` is declared after `console`, so its threads are stopped and joined while the
        // console still exists. The stop token ends the wait for a request that doesn't come;
        // without it the join would hang.
        answers.emplace_back([&console, path, earlier](const std::stop_token& stop) {
            while (console.requests(path).size() == earlier && !stop.stop_requested()) std::this_thread::yield();
            std::this_thread::sleep_for(slow);
            console.set_fault(path, Fault::None);
        });
    };

    answer_late("/api/platform/app_config");
    answer_late("/version");
    TestPlayer player(room("Hall"), {.settings = console.settings()});
    // 600 ms of silence exceed the 200 ms of start-up's checks, so both requests are given up and
    // the player starts without them.
    EXPECT_THAT(player.log(), HasSubstr(console.url("/api/platform/app_config: Timeout was reached")));
    EXPECT_TRUE(Core::get_instance().is_no_internet_connection());

    answer_late("/api/platform/app_config");
    ConfigManager& config = ConfigManager::get_instance();
    config.init();
    ASSERT_TRUE(player.run_until([&] { return !config.in_updating(); }));
    EXPECT_FALSE(config.offline());
}

TEST(Startup, PlaysTheSplashOnlyForAVideoAndNeverInTheEditor) {
    const struct {
        const char* element;
        bool editor;
        const char* next;
    } cases[] = {
        {"video", false, "pellora_splash_movie"},
        {"image", false, "pellora_begin"},
        {"video", true, "pellora_begin"},
    };
    for (const auto& [element, editor, next] : cases) {
        SCOPED_TRACE(concat(element, editor));
        TestProject project = room("Hall");
        project.file("intro", element, ".mp4", "not played").setting(branding_id::splash_movie, {{"file", "intro"}});
        TestPlayer player(project, {.settings = {{"enable_editor_mode", editor ? "true" : "false"}}, .launch = false});
        launch::begin();
        const std::vector<std::string>& visited = Router::get_instance().histories;
        ASSERT_TRUE(player.run_until([&] { return !visited.empty(); }));
        EXPECT_EQ(visited.front(), next);
    }
}

TEST(AppConfig, IsOfflineWhileFetchedAndKeepsTheDefaultsOfMissingKeys) {
    StandInConsole console;
    console.reply("/api/platform/app_config", R"({"data":{"enable_eyetrack":true}})");
    TestPlayer player(room("Hall"), {.settings = console.settings()});
    ConfigManager& config = ConfigManager::get_instance();
    ASSERT_FALSE(config.offline());
    EXPECT_TRUE(config.app_config->enable_eyetrack);
    EXPECT_EQ(config.app_config->whispersync_internval, 3600000);
    EXPECT_EQ(config.app_config->logging_api_url, "");

    int completions = 0;
    config.init([&] { ++completions; });
    // Checked before another frame runs: `init` itself takes back the earlier configuration, so
    // offline holds from the call until the reply.
    EXPECT_TRUE(config.offline());
    EXPECT_TRUE(config.in_updating());
    ASSERT_TRUE(player.run_until([&] { return completions == 1; }));
    EXPECT_FALSE(config.offline());

    // An error reply, JSON that breaks off and an empty body. Each still runs its callback once,
    // which makes 1 + 3 = 4 in the end, and `get_app_config` hands out the defaults while offline.
    for (const char* reply : {R"({"error":"app.unknown"})", "{", ""}) {
        SCOPED_TRACE(reply);
        console.reply("/api/platform/app_config", reply);
        config.init([&] { ++completions; });
        ASSERT_TRUE(player.run_until([&] { return !config.in_updating(); }));
        player.step(3);
        EXPECT_TRUE(config.offline());
        EXPECT_EQ(config.get_app_config()->whispersync_internval, 3600000);
    }
    EXPECT_EQ(completions, 4);
}

TEST(AppConfig, WithTheLocalConsoleCompletesAtOnceAndAgainOnTheReply) {
    StandInConsole console;
    TestPlayer player(room("Hall"), {.settings = console.settings({{"local_console_url", console.url("")}})});
    int completions = 0;
    ConfigManager::get_instance().init([&] { ++completions; });
    // No frame has run since `init`, so this first call came from inside it; the second follows
    // with the reply.
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(player.run_until([&] { return completions == 2; }));
    EXPECT_FALSE(ConfigManager::get_instance().offline());
}

TEST(AppConfig, TheEditorsSignChangesOnlyOnceAStateHasHeldForElevenFrames) {
    TestEngine engine;
    Core::get_instance().enable_editor_mode = true;
    SceneObject& sign = SceneObject::create("sign");
    auto& indicator = sign.add<OfflineBehaviour>();
    indicator.wifi_updating = &sign.add_child("wifi_updating");
    indicator.wifi_on = &sign.add_child("wifi_on");
    indicator.wifi_off = &sign.add_child("wifi_off");
    const auto shown = [&] {
        std::string names;
        for (const SceneObject* part :
             {indicator.wifi_updating.get(), indicator.wifi_on.get(), indicator.wifi_off.get()})
            if (part->active_self()) names += part->name + " ";
        return names;
    };
    ConfigManager& config = ConfigManager::get_instance();
    config.reset();

    engine.step(10);
    EXPECT_EQ(shown(), "wifi_updating wifi_on wifi_off ");
    // Setting `app_config` makes the state online, and `reset` takes it offline again. 10 offline
    // frames, 1 online and 10 offline leave the sign as it was; the 11th offline frame in a row
    // changes it.
    config.app_config = std::make_shared<ConfigManager::AppConfig>();
    engine.step();
    config.reset();
    engine.step(10);
    EXPECT_EQ(shown(), "wifi_updating wifi_on wifi_off ") << "one online frame starts the count again";
    engine.step();
    EXPECT_EQ(shown(), "wifi_off ");

    // Updating shows after one frame, without the count, and leaving editor mode hides all three
    // parts just as quickly.
    config.updating = true;
    engine.step();
    EXPECT_EQ(shown(), "wifi_updating ");
    Core::get_instance().enable_editor_mode = false;
    engine.step();
    EXPECT_EQ(shown(), "");
}

TEST(Settings, ComeFromThePackageAndThenFromTheCommandLine) {
    // Whatever line ends its editor wrote, with a byte order mark or without.
    for (const std::string line_end : {"\n", "\r\n", "\r"}) {
        for (const std::string start : {"", "\xEF\xBB\xBF"}) {
            const std::string settings =
                concat(start, "platform = \"vive-osx\"", line_end, "enable_kiosk = true", line_end);
            SCOPED_TRACE(escape_controls(settings));
            // Settings is shared by the rounds; without this a `true` from an earlier round would
            // hide a file that was not read.
            Settings::get_instance().enable_kiosk = false;
            TempFolder package;
            package.write("settings.toml", settings);
            ASSERT_TRUE(launch::configure(package.path(), {{"platform", "quest-android"}}));
            EXPECT_EQ(Settings::get_instance().platform, "quest-android");
            EXPECT_TRUE(Settings::get_instance().enable_kiosk);
        }
    }
}

TEST(Program, RefusesToStartWithOneLineAndStatusTwo) {
    TempFolder folder;
    folder.write("broken/settings.toml", "colour = 1");
    const std::pair<const char*, const char*> cases[] = {
        {"--nonsense", "nonsense"},
        {"--size 1280x", "WxH"},
        {"--package missing", "no package"},
        {"--package broken", "colour"},
        {"--package . --set colour=1", "unknown setting \"colour\""},
        {"--package . --set platform=toaster", "platform"},
        {"--package . --set enable_kiosk=perhaps", "true or false"},
        {"--package . --set mirroring_port=70000", "mirroring_port"},
        {"--package . --set mirroring_port=-1", "mirroring_port"},
        {"--package . --set mirroring_port=0", "mirroring_port"},
        {"--package . --data .", "no display"},
    };
    for (const auto& [arguments, complaint] : cases) {
        // The command runs in the temporary folder, so the relative package paths and stderr.txt
        // refer to it. `env -u` takes the display variables away, which makes the last case fail
        // for want of a display and not for its arguments.
        const std::string command =
            concat("cd '", folder.path(), "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '",
                   host::program_folder(), "/pellora' ", arguments, " 2>stderr.txt");
        const int status = std::system(command.c_str());
        EXPECT_EQ(WEXITSTATUS(status), 2) << arguments;
        // Splitting a complaint that ends in a line break gives the complaint and an empty rest,
        // so exactly these two parts mean one finished line.
        EXPECT_THAT(split(*files::read(folder.path() / "stderr.txt"), "\n"), ElementsAre(HasSubstr(complaint), ""));
    }
}

}  // namespace
}  // namespace pellora
