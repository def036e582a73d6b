#include "core/core.h"
#include "core/events/event_manager.h"
#include "engine/base/files.h"
#include "engine/host/host.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls.h"
#include "model/branding_id.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "player/cinema/cinema.h"
#include "player/scene/media.h"
#include "player/scene/media_state.h"
#include "player/timed/subtitle.h"
#include "player/timed/timed_behaviours.h"
#include "player/timed/timed_managers.h"
#include "player/video/alt_video_manager.h"
#include "player/video/main_video_player.h"
#include "rtl/arabic_text_util.h"
#include "support/console/loopback_server.h"
#include "support/console/stand_in_console.h"
#include "support/sound_meter.h"
#include "support/test_media.h"
#include "support/test_player.h"

namespace pellora {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// Far from pure red, green and blue, so a pixel of this colour shows that the film has been left
// for the picture scene.
const Color garden = Color::hex(0xc0a020);

/// The video scene "Film", which shows red, green and blue for a second each, and the picture scene "Garden".
TestProject film_project(Json fields = Json::object(), std::string video = TestClip().mp4()) {
    // `fields` is merged in afterwards, so a test can add keys such as "transition" or replace one
    // of these.
    Json film{{"_id", "Film"}, {"label", "Film"}, {"element", "video"}, {"file", "film"}, {"destination", "Garden"}};
    film.update(fields);
    TestProject project;
    project.file("film", "video", ".mp4", std::move(video)).add("medias", film).scene("Garden", garden);
    return project;
}

/// Away from the middle, where the crosshair and the loading ring are.
Color seen(const TestPlayer& player) {
    return player.pixel(player.centre() + Vec2(220, 20));
}

// Waits for a colour instead of checking at a fixed time, for cases such as streaming where the
// delay before a picture is not known. The colour is read again on each frame.
bool comes_to_show(TestPlayer& player, Color color) {
    return player.run_until([&] { return IsNear(color).Matches(seen(player)); });
}

// Looked up afresh on each call, as a change of scene may change the player. Nothing is checked on
// the way: call it while a cinema is active and its left screen has a video, not after the film
// has led on to "Garden".
VideoPlayer& scene_video() {
    return *pellora_cinema::active->screen_left->get<VideoPlayer>();
}

/// Runs on to that position of the scene's video.
void watch_until(TestPlayer& player, float milliseconds) {
    // Steps frame by frame, so it stops at the first frame at or past the position, and returns at
    // once when the film is already beyond it. After 1000 frames it gives up without a failure, so
    // the checks that follow must notice a film that stands still. In a looping film, a target too
    // close to the end can be stepped over.
    for (int frame = 0; frame < 1000 && scene_video().current_time() < milliseconds; ++frame) player.step();
}

// The parameter is the value of the `video_backend` setting. `on_backend` is static so that free
// functions such as `streamed_film` can use it too, but it reads `GetParam()`, which GoogleTest
// allows only while a parameterised test runs.
struct VideoScene : testing::TestWithParam<std::string> {
    static TestProject on_backend(TestProject project) {
        return project.setting(branding_id::video_backend, GetParam());
    }
};

// The name function is there because GoogleTest builds test names from it, and those are to be
// made of letters and digits without underscores, which the raw setting values do not satisfy.
INSTANTIATE_TEST_SUITE_P(On, VideoScene, testing::Values("", "brovikvr_compatible"),
                         [](const auto& info) { return info.param.empty() ? "Main" : "Alternative"; });

TEST_P(VideoScene, AppearsAtItsFirstFrameAndLoops) {
    TestPlayer player(on_backend(film_project()));
    player.settle();
    // Makes sure that the setting really chose the backend; otherwise both runs could pass on the
    // same player.
    EXPECT_EQ(scene_video().object().get<MainVideoPlayer>() != nullptr, GetParam().empty());
    EXPECT_THAT(seen(player), IsNear(Color::red));
    watch_until(player, 2500);
    EXPECT_THAT(seen(player), IsNear(Color::blue));
    // From 2500 ms, one more second leads to 3500 ms, which in a film of 3000 ms is 500 ms into
    // the second pass: red again.
    player.run_for(1s);
    EXPECT_THAT(seen(player), IsNear(Color::red));
    EXPECT_FALSE(SoundMeter(player).listen().is_silent());
}

TEST_P(VideoScene, StopsOnItsLastPicture) {
    TestPlayer player(on_backend(film_project({{"transition", "stop"}})));
    // The film lasts 3000 ms, so 4500 ms leaves 1500 ms for starting up and for a wrong second
    // pass to show itself as red or green.
    player.run_for(4500ms);
    EXPECT_THAT(seen(player), IsNear(Color::blue));
    EXPECT_TRUE(SoundMeter(player).listen().is_silent());
}

TEST_P(VideoScene, LeadsOnAtItsEnd) {
    TestPlayer player(on_backend(film_project({{"transition", "videoend"}})));
    player.settle();
    // Stops 200 ms short of the end, while the film is still the scene; the second that follows
    // carries it past 3000 ms. Watching for the end itself would not work, because `scene_video()`
    // needs the film's scene to be there.
    watch_until(player, 2800);
    EXPECT_EQ(player.scene_label(), "Film");
    player.run_for(1s);
    EXPECT_EQ(player.scene_label(), "Garden");
    EXPECT_THAT(seen(player), IsNear(garden));
    EXPECT_TRUE(SoundMeter(player).listen().is_silent());
}

/// Streams the film from the console's CDN, which has only its renditions.
TestProject streamed_film(StandInConsole& console, Json fields = Json::object(), const TestClip& clip = {}) {
    // The film's file holds just the word "unused", both in the project and on the console, so a
    // picture can come from nowhere but the renditions put into the bucket below.
    TestProject project = VideoScene::on_backend(film_project(std::move(fields), "unused"));
    console.host_files(project.bundle, {{"film.mp4", "unused"}});
    for (const auto& [name, bytes] : clip.hls("hls_12M_2048-1536.m3u8")) {
        console.put_object(concat(StandInConsole::bucket, "/movie/film/", name), bytes);
    }
    return project;
}

TEST_P(VideoScene, StreamsHlsFromTheCdn) {
    StandInConsole console;
    TestPlayer player(streamed_film(console, {{"transition", "videoend"}}), {.settings = console.settings()});
    // The colours are awaited in order, each search starting where the last one ended. Garden at
    // the end shows that the end of the stream is noticed and "videoend" acts on it.
    for (const Color color : {Color::red, Color::green, Color::blue, garden}) ASSERT_TRUE(comes_to_show(player, color));
}

TEST_P(VideoScene, AStreamThatVanishesRaisesItsIncidentAndLeavesTheLinksWorking) {
    // Parts 0 and 1 can be fetched, parts 2 to 7 fail. All of them are red, so the check for red
    // does not depend on which second is on screen.
    constexpr int seconds = 8, vanishes_after = 2;
    StandInConsole console;
    TestProject project = streamed_film(console, Json::object(), {.colors = std::vector(seconds, Color::red)});
    // The faults are set before the player starts, since a player may fetch parts well ahead of
    // the picture and could otherwise hold the later ones already.
    for (int part = vanishes_after; part < seconds; ++part) {
        console.set_fault(concat("/cdn/movie/film/part", part), Fault::Fail);
    }
    TestPlayer player(project.link("out", "Film", "Garden"), {.settings = console.settings()});
    ASSERT_TRUE(comes_to_show(player, Color::red));
    const auto incidents = [&] { return console.requests("/api/platform/incident_report"); };
    ASSERT_TRUE(player.run_until([&] { return !incidents().empty(); }));
    EXPECT_THAT(incidents()[0].body, AllOf(HasSubstr("video_loading_error"), HasSubstr("DecodeFailed")));

    // The film has failed by now, yet its scene must still take a click and lead to its
    // destination.
    player.click_marker("out");
    EXPECT_TRUE(comes_to_show(player, garden));
}

TEST_P(VideoScene, ACopyOnTheSdCardPlaysByItsPlainPath) {
    TestPlayer player(on_backend(film_project()));
    const std::string copy = DataManager::get_instance().find_file("film")->get_sdcard_path();
    ASSERT_TRUE(copy.starts_with('/'));
    // The copy is green throughout while the project's film opens with red, so the first picture
    // tells which of the two was opened. The player has to be running for the path to be asked,
    // and the restart comes after the write so that the film is opened anew with the copy in
    // place.
    ASSERT_TRUE(files::write(copy, TestClip{.colors = {Color::green}}.mp4()));
    player.restart();
    player.settle();
    EXPECT_THAT(seen(player), IsNear(Color::green));
}

TEST_P(VideoScene, ABrokenVideoRaisesItsIncidentAndLeavesTheLinksWorking) {
    const std::string whole = TestClip().mp4();
    // Two ways to fail: 9000 bytes of the same value are no video at all and are reported as
    // "LoadFailed", while the first half of a real clip is reported as "DecodeFailed".
    const std::pair<std::string, const char*> cases[] = {{std::string(9000, '\1'), "LoadFailed"},
                                                         {whole.substr(0, whole.size() / 2), "DecodeFailed"}};
    for (const auto& [bytes, error] : cases) {
        // A fresh console for each case, so that `incidents()[0]` belongs to this case. It is
        // declared before the player and therefore outlives it.
        StandInConsole console;
        TestPlayer player(on_backend(film_project(Json::object(), bytes)).link("out", "Film", "Garden"),
                          {.settings = console.settings()});
        const auto incidents = [&] { return console.requests("/api/platform/incident_report"); };
        ASSERT_TRUE(player.run_until([&] { return !incidents().empty(); }));
        EXPECT_THAT(incidents()[0].body, AllOf(HasSubstr("video_loading_error"), HasSubstr(error)));
        // A film that cannot be played is not deleted from the package.
        EXPECT_TRUE(files::is_file(player.package_folder() / "film.mp4"));

        player.run_for(500ms);
        player.click_marker("out");
        EXPECT_TRUE(comes_to_show(player, garden));
    }
}

TEST(VideoControlBar, PausesResumesAndSeeks) {
    TestPlayer player(film_project().setting(branding_id::enable_video_control, true), {.size = {960, 540}});
    player.settle();
    player.click("on_video_pause");
    const float paused_at = scene_video().current_time();
    player.run_for(500ms);
    // Exact equality is meant: a paused film may not move by a single frame in half a second. The
    // pause button is gone in the meantime and is back after "on_video_play".
    EXPECT_EQ(scene_video().current_time(), paused_at);
    EXPECT_FALSE(scenes::find("on_video_pause"));

    player.click("on_video_seek_66");
    player.step(2);
    EXPECT_THAT(seen(player), IsNear(Color::blue));
    // 66 is a percentage of the duration: 0.66 of 3000 ms is 1980 ms. The tolerance of 0.02 lets
    // the slider stand for anything from 1920 to 2040 ms.
    EXPECT_NEAR(scenes::find("video_slider")->get<Slider>()->value(), 0.66f, 0.02f);

    // As the remote control raises it: without an object.
    EventManager::get_instance().execute("on_video_seek_35");
    player.click("on_video_play");
    player.run_for(300ms);
    EXPECT_THAT(seen(player), IsNear(Color::green));
    // The seek to 35 percent goes to 1050 ms, and 300 ms of playing leads to about 1350 ms. Being
    // past 1200 ms shows that the film runs on and does not just stand at the new place.
    EXPECT_GT(scene_video().current_time(), 1200);
    EXPECT_TRUE(scenes::find("on_video_pause"));
}

TEST(VideoControlBar, LeavesTheSliderAloneWhileTheDurationIsUnknown) {
    LoopbackServer server;
    // `bytes` is a copy here because the playlist is changed before it is served; the video parts
    // go out as they are.
    for (auto [name, bytes] : TestClip{.colors = std::vector(6, Color::red)}.hls("live.m3u8")) {
        // A live stream, whose end is not known yet.
        if (name == "live.m3u8")
            bytes = replace_all(replace_all(bytes, "#EXT-X-ENDLIST\n", ""), "#EXT-X-PLAYLIST-TYPE:VOD\n", "");
        server.reply("/" + name, bytes);
    }
    TestProject project;
    project.file(
        "live", "video", ".mp4", "",
        {{"streaming", true}, {"resolution_video", "external"}, {"external_streaming_url", server.url("/live.m3u8")}});
    TestPlayer player(
        project.add("medias", {{"_id", "Live"}, {"label", "Live"}, {"element", "video"}, {"file", "live"}})
            .setting(branding_id::enable_video_control, true),
        {.size = {960, 540}});
    player.settle();
    // The rest has a meaning only while the duration is reported as 0, so the test stops here if
    // it is not.
    ASSERT_EQ(scene_video().duration(), 0);
    watch_until(player, 1000);
    EXPECT_EQ(scenes::find("video_slider")->get<Slider>()->value(), 0);

    const float before = scene_video().current_time();
    EventManager::get_instance().execute("on_video_seek_50");
    player.step(2);
    // Half of a duration of 0 is position 0, so a seek that used it would throw the film back to
    // its start. `before` is at least 1000 ms if the stream has played, which makes such a jump
    // visible.
    EXPECT_GE(scene_video().current_time(), before) << "half of an unknown length is no place to go to";
    watch_until(player, before + 200);
    EXPECT_GT(scene_video().current_time(), before) << "it plays on";
    EXPECT_EQ(scenes::find("video_slider")->get<Slider>()->value(), 0);
}

TEST(AltVideoManager, RegisteredClipsAreReachedByTheirPaths) {
    TestPlayer player(TestProject().scene("Garden", garden));
    const TempFolder folder;
    const std::string path = folder.write("clip.mp4", TestClip{.colors = {Color::red}}.mp4());
    AltVideoManager& manager = AltVideoManager::get_instance();
    // The path is the key for the calls that follow: `play` and `is_end` name the clip by the same
    // string. The handle is kept to see later whether the screen still exists.
    const Handle<SceneObject> screen = &manager.load(path, true, true, true, SceneObject::create("screen"));
    // Loading goes on over the following frames, so the manager cannot be ready straight after
    // `load`.
    EXPECT_FALSE(manager.is_ready());
    ASSERT_TRUE(player.run_until([&] { return manager.is_ready(); }));

    manager.standby();
    EXPECT_FALSE(screen->active_self());
    manager.play(path, false, true);
    // The clip lasts one second, so 1200 ms is enough to reach its end; if it started over,
    // `is_end` would tell.
    player.run_for(1200ms);
    EXPECT_TRUE(manager.is_end(path));

    manager.on_destroy();
    // The screen is checked one frame later, when its destruction has taken effect; the handle
    // then tests as false.
    player.step();
    EXPECT_FALSE(screen);
}

TEST(Srt, BlocksAreReadWhateverEndsTheirLines) {
    // Beside the line ends, the cases cover a cue without text, which must not hide the one it
    // overlaps, a fraction of one digit ("01,0" is 1000 ms), and a block whose time lacks the
    // hours, which is dropped while the next one is still read. Each line of the contents ends
    // with a newline, even if the file's last line had none.
    const std::pair<const char*, const char*> cases[] = {
        {"1\n00:00:01,000 --> 00:00:02,500\nHello\n\n", "Hello\n"},
        {"1\n00:00:01,000 --> 00:00:02,500\nHello", "Hello\n"},
        {"1\r\n00:00:01.000 --> 00:00:02.500\r\nTwo\r\nlines\r\n", "Two\nlines\n"},
        {"\n\n1\n00:00:00,000 --> 00:00:09,000\n\n\n2\n00:00:01,0 --> 00:00:02,500\nSecond", "Second\n"},
        {"1\n00:00,000 --> 00:00:09,000\nNever\n\n2\n00:00:01,000 --> 00:00:02,500\nShown\n", "Shown\n"},
    };
    for (const auto& [text, contents] : cases) {
        SCOPED_TRACE(text);
        const auto subtitle = PelloraSubtitle::parse(text);
        ASSERT_TRUE(subtitle);
        // Both ends belong to the cue: it shows at 1000 and at 2500 ms, but not one millisecond
        // before or after.
        for (const int time : {1000, 2500}) EXPECT_EQ(subtitle->get_active_subtitle(time), contents);
        for (const int time : {999, 2501}) EXPECT_EQ(subtitle->get_active_subtitle(time), "");
    }
    // A text without one usable block gives no subtitle object at all, rather than an empty one.
    for (const char* unusable : {"", "Hello", "1\nno times\nHello\n", "1\n00:00:xx,000 --> 00:00:02,000\nHello\n"}) {
        EXPECT_FALSE(PelloraSubtitle::parse(unusable)) << unusable;
    }
}

TEST(Srt, TheSameFileReadsAlikeWithEachLineEndAndByteOrderMark) {
    // Two cues, the second of two lines, and a blank line at the end.
    const std::vector<std::string> file = {
        "1", "00:00:01,000 --> 00:00:02,500", "First", "", "2", "00:00:03,000 --> 00:00:04,000", "Two", "lines", "",
        ""};
    const std::vector<std::tuple<std::string, int, int>> cues = {{"First\n", 1000, 2500}, {"Two\nlines\n", 3000, 4000}};
    // Unix, Windows, old Mac, and Windows line ends converted once more.
    for (const char* line_end : {"\n", "\r\n", "\r", "\r\r\n"}) {
        for (const char* start : {"", "\xEF\xBB\xBF"}) {
            // The line end goes between the entries, so the two empty ones at the end give
            // "lines", its line end and one blank line. With "\r\r\n" a reader that took each "\r"
            // for a line of its own would see blank lines everywhere and cut "Two" off from
            // "lines".
            const std::string srt = start + join(file, line_end);
            SCOPED_TRACE(escape_controls(srt));
            const auto subtitle = PelloraSubtitle::parse(srt);
            ASSERT_TRUE(subtitle);
            std::vector<std::tuple<std::string, int, int>> read;
            for (const PelloraSubtitleLine& line : subtitle->lines) {
                read.emplace_back(line.contents, line.start_time, line.end_time);
            }
            // The whole list is compared, so an extra, empty or split cue fails as well as a wrong
            // time.
            EXPECT_EQ(read, cues);
            EXPECT_EQ(subtitle->get_active_subtitle(3500), "Two\nlines\n");
        }
    }
}

TEST(Srt, OverrideCodesBecomeTagsOrAreDropped) {
    // Codes are judged one by one within a group: "{\an2\b1}" loses its position and keeps its
    // bold. A code that is left open gives an open tag. Braces without a backslash, or a group
    // that runs over a line end, are ordinary text.
    const std::pair<const char*, const char*> cases[] = {
        {R"({\an8}At the top)", "At the top"},
        {R"({\i1}lean{\i0} {\an2\b1}bold{\b0} {\u1}line)", "<i>lean</i> <b>bold</b> <u>line"},
        {R"({\pos(10,20)\fs30\c&H00FFFF&}placed)", "placed"},
        {"{braces} stay, {\\an8\nacross lines} too", "{braces} stay, {\\an8\nacross lines} too"},
    };
    for (const auto& [contents, markup] : cases) EXPECT_EQ(subtitle_markup(contents), markup);
}

TEST(TimedContent, SubtitlesOfAFileFollowTheVideo) {
    TestPlayer player(film_project({{"subtitle_file", "srt"}})
                          .file("srt", "text", ".srt", "1\n00:00:01,000 --> 00:00:02,000\nIt is green"));
    player.settle();
    EXPECT_THAT(player.visible_texts(), Not(Contains("It is green")));
    // The cue runs from 1000 to 2000 ms; 1100 and 2100 ms lie 100 ms after its start and its end,
    // which leaves room for the frame in which the text changes.
    watch_until(player, 1100);
    EXPECT_THAT(player.visible_texts(), Contains("It is green"));
    watch_until(player, 2100);
    EXPECT_THAT(player.visible_texts(), Not(Contains("It is green")));
}

/// Cues as a subtitle editor saves them: a byte order mark, Windows line ends, tags and character references.
constexpr const char* edited_srt =
    "\xEF\xBB\xBF"
    "1\r\n00:00:00,100 --> 00:00:00,900\r\n<i>Previously, at the lighthouse&#8230;</i>\r\n\r\n"
    "2\r\n00:00:01,000 --> 00:00:01,900\r\n<font color=\"#ff00ff\">KEEPER:</font> Fish &amp; chips, again?\r\n"
    "- &quot;Again&quot;, he says.\r\n\r\n"
    "3\r\n00:00:02,000 --> 00:00:02,900\r\n<b>Lantern Isle</b> &lt;closed&gt;&nbsp;&#x2014; <u>keep out</u>\r\n";

/// Cues as fans write them: override codes, capitals, a typeface, unclosed tags and a line break as a tag.
constexpr const char* fan_srt = R"(1
00:00:00,100 --> 00:00:00,900
{\an8}<FONT COLOR="#FF00FF">Over the sea</FONT>

2
00:00:01,000 --> 00:00:01,900
<font face="Trebuchet MS" size="22"><I>Where are you going?</I></font><br>Home.

3
00:00:02,000 --> 00:00:02,900
{\i1}He never came back...{\i0} <i>never
)";

/// How many pixels of the screen are magenta.
int magenta_pixels() {
    const Bitmap shown = screen::capture();
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const Color c = shown.pixel(x, y);
            // The comparison counts as 1 or 0. Red, green and blue pictures each miss a condition:
            // red has no blue, blue has no red, and green has neither.
            count += c.r > 0.7f && c.b > 0.7f && c.g < 0.3f;
        }
    }
    return count;
}

TEST(TimedContent, SubtitlesShowTheWordsOfTheirMarkupAndNeverATag) {
    const std::pair<const char*, std::vector<std::string>> files[] = {
        {edited_srt,
         {"Previously, at the lighthouse…", "KEEPER: Fish & chips, again?\n- \"Again\", he says.",
          "Lantern Isle <closed>\u00A0— keep out"}},
        {fan_srt, {"Over the sea", "Where are you going?\nHome.", "He never came back... never"}},
    };
    for (const auto& [srt, cues] : files) {
        SCOPED_TRACE(srt);
        TestPlayer player(film_project({{"subtitle_file", "srt"}}).file("srt", "text", ".srt", srt));
        player.settle();
        for (std::size_t cue = 0; cue < cues.size(); ++cue) {
            // Cues 0, 1 and 2 are looked at 300, 1300 and 2300 ms, inside the cues of both files.
            // The two extra steps let the new text reach the screen.
            watch_until(player, 1000 * static_cast<float>(cue) + 300);
            player.step(2);
            EXPECT_THAT(player.visible_texts(), Contains(cues[cue]));
            // The second cue of each file has a magenta word.
            if (cue < 2) {
                // Which cue is coloured differs: in `edited_srt` it is the one at index 1, in
                // `fan_srt` the one at index 0. Comparing `srt` with `fan_srt` compares pointers,
                // which works because the table holds that same pointer. More than 20 pixels are
                // asked for, so a few stray ones do not count as a word.
                EXPECT_EQ(magenta_pixels() > 20, srt == fan_srt ? cue == 0 : cue == 1);
            }
        }
    }
}

TEST(TimedContent, ACuesBoxHoldsTheVowelsAboveItsLettersAndTheLettersThatReachBelow) {
    TestPlayer player(film_project({{"subtitle_file", "srt"}})
                          .file("srt", "text", ".srt",
                                "1\n00:00:00,100 --> 00:00:00,900\nأُغْنِيَّةٌ جَمِيلَةٌ ארץ קוף\n\n"
                                "2\n00:00:01,100 --> 00:00:01,900\nأُغْنِيَّةٌ جَمِيلَةٌ\nארץ קוף\n"));
    player.settle();
    // The box opaque, in a colour that neither the film nor the letters have.
    const Color box_color = Color::hex(0x00ffff);
    SubtitleBehaviour& subtitle = *scenes::find_first<SubtitleBehaviour>();
    subtitle.shadow_image->color = box_color;
    // One moment in each cue: at 500 ms the text of one line, at 1500 ms the text of two lines,
    // whose lower line must also fit into the box.
    for (const float time : {500, 1500}) {
        watch_until(player, time);
        player.step(2);
        const Bitmap shown = screen::capture();
        // The box and the white letters, in the lower half of the screen (its rows count from the bottom), away from
        // the crosshair.
        Vec2 box_min(1e6f), box_max(-1), ink_min(1e6f), ink_max(-1);
        for (int y = 0; y < shown.height() / 2 - 30; ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const Color c = shown.pixel(x, y);
                if (IsNear(box_color, 0.1f).Matches(c))
                    box_min = glm::min(box_min, Vec2(x, y)), box_max = glm::max(box_max, Vec2(x, y));
                // White needs all three channels high. The box has no red, so its own pixels are
                // not taken for letters.
                if (c.r > 0.6f && c.g > 0.6f && c.b > 0.6f)
                    ink_min = glm::min(ink_min, Vec2(x, y)), ink_max = glm::max(ink_max, Vec2(x, y));
            }
        }
        // The minima start far above and the maxima below any pixel, so if nothing was found these
        // two checks fail instead of the comparisons below passing or failing by accident.
        ASSERT_LT(box_min.y, box_max.y) << time;
        ASSERT_LT(ink_min.y, ink_max.y) << time;
        EXPECT_GE(ink_min.y, box_min.y) << time;
        EXPECT_LE(ink_max.y, box_max.y) << time;
        EXPECT_GE(ink_min.x, box_min.x) << time;
        EXPECT_LE(ink_max.x, box_max.x) << time;
    }
}

TEST(TimedContent, ACueAndABillboardAreLaidOutOnceWhileTheyShow) {
    TestPlayer player(
        film_project({{"subtitle_file", "srt"}})
            .file("srt", "text", ".srt", "1\n00:00:00,500 --> 00:00:02,500\n{\\i1}Cue{\\i0} words\n\n")
            .setting(branding_id::billboard, {{"media", "Film"}, {"start_at", 0}, {"text", "Board words"}}));
    player.settle();
    // Every lay-out of a label passes through the shaper.
    struct CountingShaper final : TextShaper {
        std::vector<std::unique_ptr<Paragraph>> shape(std::u32string_view text,
                                                      std::span<const Span> paragraphs) const override {
            // Counts by the plain text, without tags, then hands on to the real shaper so the
            // labels look as usual. The map is mutable because `shape` is const.
            ++lay_outs[to_utf8(text)];
            return ArabicTextUtil::shaper().shape(text, paragraphs);
        }
        mutable std::map<std::string, int> lay_outs;
    } counting;
    // Installed before the cue begins at 500 ms, so its count is complete. The billboard starts at
    // 0 and may have been laid out earlier, which is why its number is checked as an upper limit.
    TextLayout::shaper = &counting;
    watch_until(player, 1000);
    // Thirty more frames with the same texts: a label laid out anew in each frame would push its
    // count far above the limits.
    player.step(30);
    EXPECT_THAT(player.visible_texts(), testing::IsSupersetOf({"Cue words", "Board words"}));
    EXPECT_EQ(counting.lay_outs["Cue words"], 1);
    // Once to be measured at its widest and once in its rectangle.
    EXPECT_LE(counting.lay_outs["Board words"], 2);
    // `counting` is a local object, so the shared pointer must be set back before the test ends.
    // The checks above are of the EXPECT kind, which do not return early and skip this line.
    TextLayout::shaper = &ArabicTextUtil::shaper();
}

TEST(TimedContent, SettingsShowInTurnAndABillboardHoldsTheVideo) {
    // "Second" is added before "First", so the order of settings cannot stand in for the order of
    // their times, and the one for "Garden" must not turn up in "Film". `start_at` and
    // `pause_duration` are in seconds, the film's position in milliseconds.
    TestPlayer player(film_project()
                          .setting(branding_id::subtitle, {{"media", "Film"}, {"start_at", 2}, {"text", "Second"}})
                          .setting(branding_id::subtitle, {{"media", "Film"}, {"start_at", 0}, {"text", "First"}})
                          .setting(branding_id::subtitle, {{"media", "Garden"}, {"start_at", 1}, {"text", "Elsewhere"}})
                          .setting(branding_id::billboard,
                                   {{"media", "Film"}, {"start_at", 1}, {"pause_duration", 2}, {"text", "Look"}}));
    player.settle();
    EXPECT_THAT(player.visible_texts(), AllOf(Contains("First"), Not(Contains("Look"))));

    watch_until(player, 1000);
    // The billboard holds the film at about 1000 ms for 2000 ms, so after 1900 ms it still stands
    // there. The next 1400 ms are 100 ms of waiting and 1300 ms of film, which leads to about 2300
    // ms, past the start of "Second".
    player.run_for(1900ms);
    EXPECT_THAT(player.visible_texts(), testing::IsSupersetOf({"First", "Look"}));
    EXPECT_LT(scene_video().current_time(), 1100);
    player.run_for(1400ms);
    EXPECT_THAT(player.visible_texts(), Contains("Second"));
}

TEST(TimedContent, ANarrationPlaysAndPausesOnceInEachPass) {
    // The pitch of the narration, by which the meter picks it out from the sound of the film
    // itself.
    constexpr float voice = 900;
    TestPlayer player(film_project()
                          .file("voice", "audio", ".wav", tone_wav(voice, 0.6f))
                          .setting(branding_id::narration,
                                   {{"media", "Film"}, {"start_at", 1}, {"pause_duration", 1}, {"file", "voice"}}));
    player.settle();
    SoundMeter meter(player);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(meter.listen_for(voice).is_silent());
        watch_until(player, 1000);
        // Listens in slices of 20 ms so that the start of the voice is caught while the film is
        // still in its pause of one second.
        EXPECT_TRUE(player.run_until([&] { return meter.listen_for(voice, 20ms).left > 0.15f; }));
        EXPECT_TRUE(scene_video().is_paused());
        watch_until(player, 2000);
        EXPECT_TRUE(meter.listen_for(voice).is_silent());
        // From 2000 ms this leads to 3200 ms, which is 200 ms into the next pass: before the
        // narration's start at 1000 ms, so the silence expected at the top of the loop holds
        // again.
        player.run_for(1200ms);
    }
}

TEST(TimedContent, ASecondListOfSubtitlesShowsThemAndHoldsTheVideoOnItsOwn) {
    TestPlayer player(film_project().setting(
        branding_id::subtitle, {{"media", "Film"}, {"start_at", 2}, {"pause_duration", 1}, {"text", "Blue soon"}}));
    player.settle();
    auto& list = EnvironmentManager::get_instance();
    // The list is driven by hand from here: the times given to `on_update` are made up, and the
    // real film stays near its start, far from 2000 ms, so a pause can be put down to this list.
    list.on_start(*PelloraMedia::active_media);
    const std::string& shown = Core::get_instance().subtitle_text;

    list.on_update(1999, &scene_video());
    EXPECT_EQ(shown, "");
    EXPECT_FALSE(scene_video().is_paused());
    list.on_update(2000, &scene_video());
    EXPECT_EQ(shown, "Blue soon");
    EXPECT_TRUE(scene_video().is_paused());

    // The pause is measured by the running player and not by the position passed in, which stays
    // at 2000 for the rest of the test.
    player.run_for(1100ms);
    list.on_update(2000, &scene_video());
    EXPECT_FALSE(scene_video().is_paused()) << "the pause ends after its duration";
    list.on_update(2000, &scene_video());
    EXPECT_FALSE(scene_video().is_paused()) << "once in each pass";
    // A new pass makes the entry due once more, so the same time that had no effect a moment ago
    // pauses the film again.
    list.on_loop();
    list.on_update(2000, &scene_video());
    EXPECT_TRUE(scene_video().is_paused());
}

TEST(SceneStates, AStateStaysUntilItNamesTheNext) {
    PelloraMedia scene;
    MediaStateIdle idle;
    // Addresses are compared, because `execute` returns the state to go on with: itself while
    // `next` is unset, otherwise the very object that `next` owns.
    EXPECT_EQ(&idle.execute(scene), &idle);
    idle.next = std::make_shared<MediaStateIdle>();
    EXPECT_EQ(&idle.execute(scene), idle.next.get());
}

}  // namespace
}  // namespace pellora
