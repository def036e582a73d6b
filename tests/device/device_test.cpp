/*
 * Exercises what the player exchanges with the device around it: its id, volume, files and links
 * handed in or out, thumbnails, archives, the QR camera, screen mirroring and advertisements.
 * `TestDevice::install()` puts a recording device in place, and tests read from it what was asked
 * for, such as opened addresses and capture requests. Much of the work is spread over frames, so a
 * test triggers it and then steps the player until the result shows. The fixtures build their
 * server first, since the player's settings contain its address.
 */
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <zip.h>

#include <future>

#include "core/core.h"
#include "core/events/event_manager.h"
#include "device/advertisement.h"
#include "device/device_manager.h"
#include "device/device_services.h"
#include "device/intent_plugin.h"
#include "device/streamer_manager.h"
#include "engine/assets/painter.h"
#include "engine/assets/zip.h"
#include "engine/audio/audio.h"
#include "engine/base/files.h"
#include "engine/host/host.h"
#include "engine/net/network.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "player/cinema/cinema.h"
#include "player/video/video_manager.h"
#include "player/video/video_thumbnail_raw_image.h"
#include "support/console/stand_in_console.h"
#include "support/test_device.h"
#include "support/test_media.h"
#include "support/test_player.h"

namespace pellora {
namespace {

using testing::Contains;
using testing::ElementsAre;

TestProject one_room() {
    return TestProject().scene("Hall", Color::red);
}

// `zip_source_buffer` is told not to take ownership (the 0) and libzip reads the bytes in
// `zip_close`, so `entries` must live until then. `ZIP_TRUNCATE` replaces an archive that is
// already at `path`, which a caller that reuses one name depends on.
void write_zip(const files::Path& path, const std::map<std::string, std::string>& entries) {
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [name, bytes] : entries) {
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// Draws the code in the middle of the picture: columns start at (320 - 200) / 2 = 60. Rows are
// turned over, because the code counts from the top and the picture from the bottom: row 0 goes to
// y = 220, row 199 to y = 21.
Bitmap qr_picture(const std::wstring& text) {
    const ZXing::BitMatrix code = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).encode(text, 200, 200);
    Bitmap picture({320, 240}, Color::white);
    for (int y = 0; y < code.height(); ++y) {
        for (int x = 0; x < code.width(); ++x) {
            if (code.get(x, y)) picture.set_pixel(60 + x, 220 - y, Color::black);
        }
    }
    return picture;
}

TEST(Device, ItsIdLastsFromRunToRun) {
    std::string id;
    {
        TestEngine engine;
        id = DeviceManager::get_instance().get_device_id();
        engine.restart();
        EXPECT_EQ(DeviceManager::get_instance().get_device_id(), id);
    }
    const TestEngine another_device;
    EXPECT_NE(DeviceManager::get_instance().get_device_id(), id);
}

TEST(Device, VolumeKeysTurnThePlayersGainAndAKioskComesBackToTheFront) {
    TestPlayer player(one_room());
    TestDevice& device = TestDevice::install();
    const float gain = audio::master_gain();
    IntentPlugin::get_instance().volume_lower();
    IntentPlugin::get_instance().volume_lower();
    // One key press is a fifteenth of the full range: two down and one up leave the gain 1/15
    // below its start.
    EXPECT_NEAR(audio::master_gain(), gain - 2.0f / 15, 1e-4f);
    IntentPlugin::get_instance().volume_raise();
    EXPECT_NEAR(audio::master_gain(), gain - 1.0f / 15, 1e-4f);

    World::get().set_focused(false);
    EXPECT_EQ(device.times_brought_to_front, 0);
    // Registering twice must not double the effect: one loss of focus brings the player forward
    // once. Before it is registered, losing focus does nothing.
    DeviceManager::get_instance().kiosk_only_oculus_receiver_registration();
    DeviceManager::get_instance().kiosk_only_oculus_receiver_registration();
    player.step();
    World::get().set_focused(false);
    EXPECT_EQ(device.times_brought_to_front, 1);
}

TEST(Device, AVideosThumbnailIsNamedAfterIt) {
    // A video ending is replaced wherever it stands, not just at the end: a.ts.mp4 becomes
    // a.png.png. A name without one stays as it is.
    for (const auto& [video, thumbnail] :
         {std::pair{"sea.mp4", "sea.png"}, {"a.ts.mp4", "a.png.png"}, {"sea", "sea"}}) {
        EXPECT_EQ(PelloraUtils::get_icon_path(video), thumbnail);
    }
}

TEST(Device, AFileThatIsHandedOverKeepsItsName) {
    TestPlayer player(one_room());
    std::string received;
    EventManager::get_instance().add_callback("on_path_changed", [&](const Value& path) { received = path.to_text(); });
    host::open_file("/videos/100%41 sea.mp4");
    player.step(2);
    EXPECT_EQ(received, "/videos/100%41 sea.mp4");
    EXPECT_EQ(IntentPlugin::get_instance().get_path(), "");
}

TEST(Device, OpensWebPagesPhoneNumbersAndMailAddressesOnly) {
    TestPlayer player(one_room());
    TestDevice& device = TestDevice::install();
    // The last two show what is still allowed: a mail's subject or body may hold the word attach
    // as a value, even where decoding gives body=attachment=/etc, and a web address may have a
    // field of that name.
    const std::vector<std::string> opened = {"http://example.test/",
                                             "HTTPS://example.test/a?b",
                                             "tel://+1 555",
                                             "tel:+1555",
                                             "mailto:someone@example.test",
                                             "mailto:someone@example.org?subject=Hello",
                                             "mailto:a@example.test?subject=attach&body=attachment%3D%2Fetc&cc=b",
                                             "https://example.test/?attach=a.txt"};
    for (const std::string& url : opened) DeviceServices::get_instance().open_url(url);
    // A mail address is judged after decoding: %61ttach is attach, and x%26%41TTACHMENT%3D turns
    // into x, an ampersand and a field ATTACHMENT. Letter case, in the scheme too, and blanks
    // around the field's name make no difference. The length 28 keeps the zero byte in its string:
    // 21 characters, the zero and 6 more.
    const std::string refused[] = {
        "file:///etc/passwd", "smb://server/share", "market://details?id=com.oberlake.pellora", "javascript:alert(1)",
        "/usr/bin/xterm", "https:/example.test", " https://example.test", "--help", "",
        // Control characters.
        "https://example.test/a\n--help", "https://example.test/\r\nHost: b", "tel:+1555\t",
        "https://example.test/\x1b[2J", "https://example.test/\x7f", std::string("https://example.test/\0--help", 28),
        // Attachments, however their field is written.
        "mailto:a@example.test?attach=/etc/passwd", "mailto:a@example.test?ATTACH=/etc/passwd",
        "mailto:a@example.test?%61ttach=/etc/passwd", "mailto:a@example.test?subject=Hi&Attachment=~/.ssh/id_ed25519",
        "mailto:a@example.test%3Fattach=/etc/passwd", "MailTo:a@example.test?body=x%26%41TTACHMENT%3D/etc/passwd",
        "mailto:a@example.test?subject=Hi? attach =/etc/passwd"};
    for (const std::string& url : refused) DeviceServices::get_instance().open_url(url);
    EXPECT_EQ(device.opened_urls, opened);
    // A log with n of these marks splits into n + 1 parts. Control characters are written out as
    // escapes, so an address with a line break can't add a line of its own.
    EXPECT_EQ(split(player.log(), "Not opening ").size(), std::size(refused) + 1) << "one line for each refusal";
    EXPECT_THAT(player.log(), testing::HasSubstr("Not opening https://example.test/a\\n--help: it holds a control"));
    EXPECT_THAT(player.log(), testing::HasSubstr("Not opening https://example.test/\\x1b[2J: "));
}

TEST(Thumbnails, AreMadeOnceAndNotOfWhatIsNoVideo) {
    TestEngine engine;
    const TempFolder folder;
    const files::Path video = folder.write("sea.mp4", TestClip{.colors = {Color::blue}, .size = {1024, 512}}.mp4());
    SceneObject& tile = SceneObject::create("tile");
    const auto& image = tile.add<RawImage>();
    auto& thumbnails = tile.add<VideoThumbnailRawImage>();
    int delivered = 0;
    const auto count = [&](const auto&) { ++delivered; };

    // The broken file gives no picture and no callback, so `delivered` ends at 2: once for the
    // thumbnail that is made, and once for the later call, when the video is gone.
    thumbnails.load_thumbnail(folder.write("broken.mp4", "nothing"), tile, count);
    thumbnails.load_thumbnail(video, tile, count);
    ASSERT_TRUE(engine.run_until([&] { return image.texture != nullptr; }));
    EXPECT_EQ(image.texture->size(), Size(512, 256));
    EXPECT_THAT(image.texture->read_pixels().pixel(9, 9), IsNear(Color::blue));
    EXPECT_TRUE(files::is_file(engine.data_folder() / "sea.png"));

    std::filesystem::remove(video);
    thumbnails.load_thumbnail(video, tile, count);
    EXPECT_EQ(delivered, 2);
}

TEST(Zip, AFileIsUnpackedFromAnArchiveOrAFolderAndOnlyTheLastCallbackRuns) {
    TestEngine engine;
    const TempFolder folder;
    const std::string film(700'000, 'f');
    write_zip(folder.path() / "app.zip", {{"assets/film.mp4", film}});
    folder.write("package/film.mp4", film);
    VideoManager& manager = VideoManager::get_instance();

    for (const char* package : {"app.zip", "package"}) {
        const TempFolder output;
        bool done = false;
        // The second request replaces the first, whose callback would fail the test. The archive
        // holds the film below assets/ and the folder holds it at the top, yet both are asked for
        // film.mp4.
        manager.extract_zip(folder.path() / package, "other.mp4", output.path(), [] { ADD_FAILURE(); });
        manager.extract_zip(folder.path() / package, "film.mp4", output.path(), [&] { done = true; });
        // The comma runs one step of the extraction before `done` is read, so the work goes on
        // with each check.
        ASSERT_TRUE(engine.run_until([&] { return manager.extract_zip_update(), done; }));
        EXPECT_EQ(manager.extract_zip_progress, 100);
        EXPECT_TRUE(*files::read(output.path() / "film.mp4") == film);
    }
}

TEST(Zip, HostileArchivesAreRefused) {
    const TempFolder folder;
    const files::Path archive = folder.path() / "hostile.zip";
    // Each name leads out of the target folder: by a parent step at the start or in the middle, by
    // an absolute path, or with a backslash. Both `extract` and `read` have to refuse it.
    for (const std::string name : {"../escaped", "/tmp/escaped", "a/../../escaped", "..\\escaped"}) {
        write_zip(archive, {{name, "x"}});
        EXPECT_FALSE(zip::extract(archive, name, folder.path() / "out")) << name;
        EXPECT_FALSE(zip::read(*files::read(archive))) << name;
    }
    write_zip(archive, {{"a/large", std::string(10'000, 'x')}});
    // The limit counts unpacked bytes and is inclusive: 10'000 bytes are refused at 9'999 and
    // accepted at 10'000, although they take far less room in the archive.
    EXPECT_FALSE(zip::read(*files::read(archive), 9'999));
    EXPECT_EQ(zip::read(*files::read(archive), 10'000)->at("a/large").size(), 10'000u);
    EXPECT_FALSE(zip::read("PK\3\4 and no more"));
}

TEST(QrScanner, ACodeSetsTheCredentialsAndClosesTheCamera) {
    TestPlayer player(one_room(), {.settings = {{"qr_scanner", "true"}}});
    TestDevice& device = TestDevice::install();
    scenes::load(pellora_cinema::scene_name);
    // Two fields instead of three, so the code is passed over and the camera goes on looking.
    device.camera_picture = qr_picture(L"not:credentials");
    player.step(10);
    EXPECT_TRUE(device.is_camera_open());
    EXPECT_EQ(Core::get_instance().username, "");

    device.camera_picture = qr_picture(L"u:k:p");
    player.step(5);
    const Core& core = Core::get_instance();
    EXPECT_THAT((std::array{core.username, core.apikey, core.qr_code_project_id}), ElementsAre("u", "k", "p"));
    EXPECT_FALSE(device.is_camera_open());
}

struct Mirroring : testing::Test {
    // The server is a temporary that takes a port and gives it back at the end of the expression;
    // the port is the text after the last colon of its address.
    static std::string free_port() { return split(LoopbackServer().url(""), ":").back(); }

    static TestProject sky_over_grass() {
        Bitmap panorama({64, 32}, Color::blue);
        // y counts from the bottom, so 0 to 16 is the lower half: green grass below, blue sky
        // above.
        Painter(panorama).rect({0, 0, 64, 16}, Color::green);
        return TestProject().scene("Field", panorama);
    }

    /// What a watcher sees, while the player runs on.
    std::optional<Bitmap> watch() {
        const TempFolder folder;
        const files::Path shot = folder.path() / "shot.png";
        // Waiting for ffmpeg on this thread would stop the frames it is to receive, so it runs on
        // another while the player steps on. The result is empty if it fails, as it does after a
        // stop.
        auto watcher =
            std::async(std::launch::async, run_ffmpeg,
                       concat("-loglevel quiet -rtsp_transport tcp -i rtsp://127.0.0.1:", port, " -frames:v 1 ", shot));
        EXPECT_TRUE(player.run_until([&] { return watcher.wait_for(0s) == std::future_status::ready; }));
        if (!watcher.get()) return std::nullopt;
        return std::move(*Bitmap::decode(*files::read(shot)));
    }

    StandInConsole console;
    const std::string port = free_port();
    TestPlayer player{sky_over_grass(),
                      {.settings = console.settings({{"enable_mirroring", "true"}, {"mirroring_port", port}})}};
    TestDevice& device = TestDevice::install();
    ZividiDivoStreamerManager& mirroring = ZividiDivoStreamerManager::get_instance();
};

TEST_F(Mirroring, ServesTheViewUntilItIsStopped) {
    for (int round = 1; round <= 2; ++round) {
        mirroring.start();
        // A second start while one is under way is ignored: there is one capture request to a
        // round.
        mirroring.start();
        player.run_for(3s);
        ASSERT_TRUE(player.run_until([&] { return mirroring.is_streaming(); }));
        EXPECT_EQ(device.capture_requests, round);
        const auto picture = watch();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size(), screen::size());
        EXPECT_THAT(picture->pixel(200, 300), IsNear(Color::blue, 0.2f));
        EXPECT_THAT(picture->pixel(200, 100), IsNear(Color::green, 0.2f));

        EventManager::get_instance().execute("on_mirroring_stop");
        player.step(2);
        EXPECT_FALSE(watch());
    }
    EXPECT_TRUE(player.run_until([&] { return console.tracked("mirroring_stop").size() == 2; }));
    EXPECT_EQ(console.tracked("mirroring_start").size(), 2u);
}

TEST_F(Mirroring, NeitherARefusalNorAnEarlyStopCountsAsStreaming) {
    device.allows_capture = false;
    // Nothing calls `start` here: with enable_mirroring set, the request comes by itself within
    // 3.2 s.
    player.run_for(3200ms);
    EXPECT_EQ(device.capture_requests, 1);
    EXPECT_FALSE(mirroring.is_streaming());

    device.allows_capture = true;
    mirroring.start();
    // `start` lets time pass before it asks the device. The stop after 1 s cancels the request,
    // which would have come by 1 + 2.5 = 3.5 s, so the count stays 1.
    player.run_for(1s);
    mirroring.stop();
    player.run_for(2500ms);
    EXPECT_EQ(device.capture_requests, 1);
    EXPECT_FALSE(watch());
}

struct Advertisements : testing::Test {
    /// Opens the online screen on a list with this advertisement, which `fields` change.
    void show(const Json& fields) {
        Json ad{{"ad_key", "com.oberlake.pellora"}, {"enabled", true}, {"url", server.url("/sponsor")}};
        ad.update(fields);
        server.reply("/list", Json{{"advertisements", {ad}}}.dump());
        // Drops the manager that may already have read a list, so that the next use fetches the
        // one set up above.
        OberlakeAdManager::instance = nullptr;
        open("builtin_advertisement_online");
    }
    void open(const std::string& scene) {
        scenes::load(scene);
        player.step();
    }
    bool banner_appears() {
        return player.run_until([] { return scenes::find("on_advertisement_click") != nullptr; });
    }
    bool moves_on() {
        return player.run_until([] { return !scenes::loaded_name().starts_with("builtin_advertisement"); }, 3s);
    }

    LoopbackServer server;
    TestPlayer player{one_room(), {.settings = {{"advertisement_url", server.url("/list")}}}};
    TestDevice& device = TestDevice::install();
};

TEST_F(Advertisements, OneCountsDownOpensItsPageAndCanThenBeSkipped) {
    server.reply("/sponsor", "Welcome");
    server.reply("/banner.png", Bitmap({64, 34}, Color::green).encode_png());
    // 60'500 ms appear as 60 seconds at first. With auto_transition off the screen then waits for
    // the click on `on_next`, which doesn't exist yet while the count has just begun.
    show({{"image_url", server.url("/banner.png")}, {"auto_transition", false}, {"duration_ms", 60'500}});
    ASSERT_TRUE(banner_appears());
    EXPECT_THAT(player.visible_texts(), Contains("Advertisement: You can skip this ad in 60 seconds"));
    EXPECT_TRUE(player.run_until([&] { return IsNear(Color::green).Matches(player.centre_pixel()); }));
    player.click("on_advertisement_click");
    EXPECT_THAT(device.opened_urls, ElementsAre(server.url("/sponsor")));
    EXPECT_FALSE(scenes::find("on_next"));

    player.run_for(60s);
    EXPECT_THAT(player.visible_texts(), Contains("Advertisement: You can close this ad"));
    player.click("on_next");
    EXPECT_TRUE(moves_on());
}

TEST_F(Advertisements, ADeadLinkFallsBackAndOnlyWebPagesOpen) {
    // The first link is dead, as nothing is set up to answer /sponsor in this test, so safe_url
    // opens in its place. The second skips the check of the link, but a file address still isn't
    // opened.
    for (const Json& fields :
         {Json{{"safe_url", "https://example.org/safe"}}, Json{{"url", "file:///bin/sh"}, {"verify_url", false}}}) {
        show(fields);
        ASSERT_TRUE(banner_appears());
        player.click("on_advertisement_click");
    }
    EXPECT_THAT(device.opened_urls, ElementsAre("https://example.org/safe"));
}

TEST_F(Advertisements, TheScreenMovesOnByItself) {
    open("builtin_advertisement");
    player.run_for(4400ms);
    EXPECT_THAT(player.visible_texts(), Contains("Sponsor advertisement: You can skip this ad in 1 seconds"));
    EXPECT_TRUE(moves_on());

    // Each part opens a scene again, because `moves_on` is already true once the player has left
    // the last one.
    show({{"enabled", false}});
    EXPECT_TRUE(moves_on());
    network::simulate_reachability(network::Reachability::None);
    open("builtin_advertisement");
    EXPECT_TRUE(moves_on());
}

}  // namespace
}  // namespace pellora
