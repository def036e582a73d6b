#include "analytics/eyetrack_manager.h"
#include "analytics/gaze_samples.h"
#include "analytics/head_tracking_log.h"
#include "analytics/logging_manager.h"
#include "analytics/usage_signal.h"
#include "analytics/vision_manager.h"
#include "core/config_manager.h"
#include "core/core.h"
#include "core/events/event_manager.h"
#include "core/files/file_io_local.h"
#include "engine/base/time.h"
#include "model/branding_id.h"
#include "player/scene/media.h"
#include "support/console/stand_in_console.h"
#include "support/test_media.h"
#include "support/test_player.h"

namespace pellora {
namespace {

using namespace testing;

TestProject two_rooms() {
    return TestProject()
        .scene("Hall", Color::red, {{"project", "project1"}, {"user", "user1"}})
        .scene("Garden", Color::green)
        .link("door", "Hall", "Garden", {25, 50}, {{"page", "the door"}});
}

std::string keys_of(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return join(keys, " ");
}

Json properties_of(const Json& record) {
    return Json::parse(record.at("track_properties").get<std::string>());
}

class Analytics : public Test {
protected:
    void launch(const TestProject& project, StandInConsole::Settings settings = {}) {
        player.emplace(project, PlayerOptions{.settings = console.settings(std::move(settings))});
        player->step(2);
    }
    /// Of every batch so far: the events of the viewing log.
    std::vector<Json> events() const {
        std::vector<Json> all;
        for (const Json& batch : console.batches()) {
            for (const Json& entry : batch.at("log_list")) all.push_back(entry.at("data"));
        }
        return all;
    }
    void TearDown() override { EXPECT_THAT(console.complaints(), IsEmpty()); }

    StandInConsole console;
    std::optional<TestPlayer> player;
};

TEST_F(Analytics, AWalkYieldsBatchesAndTrackingRecordsWithTheirExactKeys) {
    launch(two_rooms());
    player->settle();
    player->look_at("door");
    player->run_for(1100ms);
    player->click(player->centre());
    ASSERT_TRUE(player->run_until([&] {
        return events().size() >= 2 && console.tracked("scene_shown").size() == 2 &&
               !console.tracked("link_selected").empty();
    }));

    const std::string identity = "class_type package_hash viewing_id partial_viewing_id enduser_id user_id ";
    const std::string facts =
        "platform uuid imei device_id operating_system device_model device_name device_type track_required "
        "track_category track_properties packaging_method is_editor_mode is_kiosk_mode is_mirroring_mode "
        "is_mirroring mirroring_ssid mirroring_url local_ip_address build_version";
    const Json batch = console.batches()[0], pressed = console.tracked("link_selected")[0];
    EXPECT_EQ(keys_of(batch), identity + "log_list " + facts);
    EXPECT_EQ(keys_of(pressed), identity + facts);
    EXPECT_THAT(batch["viewing_id"].get<std::string>(), MatchesRegex("_[a-z0-9]{10}"));
    EXPECT_EQ(pressed["viewing_id"], batch["viewing_id"]);
    EXPECT_EQ(pressed["user_id"], "user1");
    EXPECT_EQ(batch["log_list"][0]["class_type"], "Log");

    EXPECT_EQ(events()[0]["event_type"], "start_viewer");
    EXPECT_EQ(keys_of(events()[1].at("vision")), "class_type key x_grid y_grid");
    const Json link = properties_of(pressed);
    EXPECT_EQ(keys_of(link),
              "class_type event_type project_id project_label project_version scene_id scene_hash scene_label "
              "scene_filename marker_id marker_hash marker_type marker_label marker_filename marker_action "
              "elapsed_time video_time score");
    EXPECT_EQ(link["marker_id"], "door");
    EXPECT_EQ(link["scene_filename"], "Hall_picture.png");
    EXPECT_GE(link["elapsed_time"], 1100);
}

TEST_F(Analytics, AConsoleThatStallsHoldsNoFrameBack) {
    const auto paths = {"/log", "/collect", "/api/signal"};
    for (const char* path : paths) console.set_fault(path, Fault::Stall);
    launch(two_rooms());
    player->settle();
    player->click_marker("door");
    PelloraSignal::get_instance().on("previewer home");
    EXPECT_TRUE(player->run_until([&] { return player->scene_label() == "Garden"; }));
    // The posts go on worker threads: wait for them to arrive, not for the stepped clock.
    EXPECT_TRUE(player->run_until([&] {
        return console.tracked("scene_shown").size() >= 2 && !console.requests("/api/signal").empty();
    })) << "sent, and not answered";
    player->run_for(2s);
    EXPECT_THAT(console.tracked("scene_shown"), SizeIs(2));
    EXPECT_THAT(console.requests("/api/signal"), SizeIs(1));
    for (const char* path : paths) console.set_fault(path, Fault::None);
}

TEST_F(Analytics, OfflineRecordsGoToTheFileAndEventsWaitForTheConsole) {
    TestProject project = two_rooms();
    project.bundle["project_hash"] = "../../out";
    console.set_fault("/api/platform/app_config", Fault::Fail);
    launch(project);
    player->settle();
    player->click_marker("door");
    for (int second = 0; second < 61; ++second) {
        time::advance(1);
        player->step();
    }

    std::vector<std::string> categories;
    const auto lines = files::read(file_io_local::get_instance().get_sdcard_logs_path() + "/log_.._.._out.txt");
    ASSERT_TRUE(lines);
    for (const std::string& line : split(trim(*lines), "\n")) categories.push_back(Json::parse(line)["track_category"]);
    EXPECT_THAT(categories, ElementsAre("scene_shown", "link_selected", "scene_shown", "scene_playing"));
    EXPECT_THAT(console.requests("/log"), IsEmpty());

    console.set_fault("/api/platform/app_config", Fault::None);
    ConfigManager::get_instance().init();
    ASSERT_TRUE(player->run_until([&] { return !events().empty(); }));
    EXPECT_EQ(events()[0]["event_type"], "start_viewer");
}

TEST(GazeGrid, CellsAreCentredOnMultiplesOfThirty) {
    for (const auto& [degrees, positive, cell] : {std::tuple{-15.f, false, 0},
                                                  {14.9f, false, 0},
                                                  {15.f, false, 30},
                                                  {-90.f, false, -90},
                                                  {-90.f, true, 270},
                                                  {-269.f, true, 90}}) {
        EXPECT_EQ(VisionManager::calc_grid(degrees, positive), cell) << degrees;
    }
}

TEST(GazeSamples, DirectionsBecomePointsOfThePictureAndOfTheHeatMap) {
    TestEngine engine;
    SceneObject &root = SceneObject::create("root"), &head = SceneObject::create("head");
    root.set_rotation(euler(0, 40, 0));
    for (const auto& [pitch, yaw, u, v] :
         {std::tuple{0.f, 0.f, 0.75f, 0.5f}, {0.f, -90.f, 0.5f, 0.5f}, {-45.f, 180.f, 0.25f, 0.25f}}) {
        head.set_rotation(root.rotation() * euler(pitch, yaw, 0));
        Sample sample;
        gaze_samples::aim(sample, root, head);
        EXPECT_THAT(Vec3(sample.head_u, sample.head_v, 0), IsNear(Vec3(u, v, 0))) << yaw;
    }

    for (const auto& [u, v, column, row] :
         {std::tuple{0.5f, 0.25f, 128, 96}, {1.f, 0.f, 0, 127}, {0.25f, 1.f, 64, 0}}) {
        const auto sample = std::make_shared<Sample>();
        sample->head_u = u;
        sample->head_v = v;
        EXPECT_EQ(gaze_samples::heat_map(std::vector{sample}).pixel(column, row), Color::white) << v;
    }
}

TEST_F(Analytics, LeavingASceneUploadsWhereTheHeadPointed) {
    launch(two_rooms().setting(branding_id::enable_heatmap, true));
    player->settle();
    player->look_at("door");
    player->run_for(1600ms);
    player->click(player->centre());
    ASSERT_TRUE(player->run_until([&] { return !console.objects("logs/").empty(); }));

    const auto [name, text] = *console.objects("logs/").begin();
    EXPECT_THAT(name, MatchesRegex("logs/[0-9]{6}/[0-9]{2}/user1/project1/[0-9]{8}(-[0-9]{2}){3}_Hall_" +
                                   Core::get_instance().device_id + "\\.txt"));
    const Json record = Json::parse(text);
    EXPECT_EQ(keys_of(record), "class_type samples user project media created_at date uuid file streaming");
    const Json& sample = record["samples"][2];
    EXPECT_EQ(sample["t"], 1500);
    EXPECT_NEAR(sample["head_u"].get<double>(), 0.25, 0.01) << "the door's place in the picture";
    EXPECT_NEAR(sample["head_v"].get<double>(), 0.5, 0.01);

    const DateTime now = DateUtils::utc_now();
    EXPECT_NE(gaze_samples::new_log_path(now), gaze_samples::new_log_path(now));
}

/// A short video that leads to the Garden when it ends.
TestProject film(std::string video) {
    return TestProject()
        .setting(branding_id::enable_eyetrack, true)
        .file("film", "video", ".mp4", std::move(video))
        .add("medias", {{"_id", "Film"},
                        {"label", "Film"},
                        {"element", "video"},
                        {"file", "film"},
                        {"transition", "videoend"},
                        {"destination", "Garden"}})
        .scene("Garden", Color::green);
}

TEST_F(Analytics, TheEndOfAVideoUploadsTheEyeTrackRecordAndItsHeatMap) {
    console.configure({{"enable_eyetrack", true}});
    launch(film(TestClip{.colors = {Color::red}, .tone = {}}.mp4()));
    ASSERT_TRUE(player->run_until([&] { return player->scene_label() == "Garden"; }));

    ASSERT_THAT(console.synced("File"), SizeIs(1));
    const Json file = console.synced("File")[0];
    EXPECT_EQ(file["element"], "eyetrack_data");
    EXPECT_EQ(file["parent_media"], "Film");
    EXPECT_EQ(console.requests("/api/object_sync")[0].field("username"), StandInConsole::publisher_username);

    const auto stored = [&](const char* key) {
        return console.objects("").at("files/" + file[key].get<std::string>());
    };
    const Json record = Json::parse(stored("contents_key"));
    EXPECT_EQ(keys_of(record), "class_type created_at date media samples");
    ASSERT_THAT(record["samples"], SizeIs(Gt(10)));
    const Json& sample = record["samples"][10];
    EXPECT_EQ(sample["class_type"], "PelloraEyetrackSample");

    const auto heat_map = Bitmap::decode(stored("thumbnail_key"));
    ASSERT_TRUE(heat_map);
    EXPECT_EQ(heat_map->size(), Size(256, 128));
    EXPECT_GT(heat_map->pixel(sample["head_u"].get<float>() * 256, 128 - int(sample["head_v"].get<float>() * 128)).g,
              0.7f);
    EXPECT_THAT(heat_map->pixel(10, 10), IsNear(Color::black));
}

TEST_F(Analytics, AVideoMovesOnAlsoWhenItsEyeTrackUploadFails) {
    console.configure({{"enable_eyetrack", true}});
    console.set_fault("/storage", Fault::Fail);
    launch(film(TestClip{.colors = {Color::red}, .tone = {}}.mp4()));
    ASSERT_TRUE(player->run_until([&] { return player->scene_label() == "Garden"; }));
    EXPECT_THAT(console.requests("/storage"), SizeIs(1));
}

TEST(EyeTrack, AVideoWithoutSamplesGoesOnAtOnce) {
    TestEngine engine;
    int went_on = 0;
    EyetrackManager::get_instance().complete([&] { ++went_on; });
    EXPECT_EQ(went_on, 1);
}

TEST_F(Analytics, ACorruptVideoPostsItsIncident) {
    launch(film("not a video"));
    ASSERT_TRUE(player->run_until([&] { return !console.requests("/api/platform/incident_report").empty(); }));

    const Json incident = console.requests("/api/platform/incident_report")[0].json();
    EXPECT_EQ(incident["incident_type"], "video_loading_error");
    EXPECT_EQ(incident["file"], "film");
    EXPECT_EQ(incident["size"], 11);
    EXPECT_EQ(incident["package_hash"], "stand-in-package");
    EXPECT_EQ(incident.at("task"), nullptr);
    EXPECT_GE(incident["max_texture_size"], 2048);
    EXPECT_THAT(incident, SizeIs(39));
}

TEST_F(Analytics, PageViewsAndSignalsCarryTheirParameters) {
    console.reply("/count", "");
    launch(two_rooms()
               .setting(branding_id::analytics_tracking_id, "UA-7")
               .setting(branding_id::page_view_url, console.url("/count?page=")));
    player->settle();
    player->click_marker("door");
    EventManager::get_instance().execute("on something");
    PelloraSignal::get_instance().on("previewer home");

    const std::string client = Core::get_instance().device_id;
    const auto hit = [&](auto app, auto property, auto bundle, auto version, auto page) {
        return concat("/collect?v=1&ul=en-us&t=pageview&sr=640x360&an=", app, "&a=448166238&tid=", property,
                      "&aid=", bundle, "&cid=", client, "&_u=.sB&av=", version, "&_v=ma1b3&dp=", page,
                      "&qt=2500&z=185");
    };
    for (const std::string& target :
         {hit("Oberlake+VR+Cinema+Oberlake", "UA-00000000-1", "com.oberlake.pellora", "0.7.0", "on+something"),
          hit("", "UA-7", "", "", "the+door"), hit("", "UA-00000000-2", "", "0.7.0", "link"),
          std::string("/count?page=the+door"), std::string("/api/signal")}) {
        ASSERT_TRUE(player->run_until([&] {
            return std::ranges::count(console.requests(), target, &Received::target) == 1;
        })) << target;
    }
    EXPECT_THAT(console.requests("/api/signal")[0].keys(),
                ElementsAre("category", "platform", "device_id", "track_required", "track_properties", "username"));
}

}  // namespace
}  // namespace pellora
