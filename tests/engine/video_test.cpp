/*
 * Plays short generated clips through a VideoPlayer, from disk and from a loopback server, and
 * checks picture, sound, clock and events on two decoding backends. The fixture's listener appends
 * incoming events to one list. A test opens a location, advances the engine, then compares that
 * list, a pixel of the texture or the measured sound with what the clip holds at that second.
 * Since the list carries over between opens, it must be cleared before waiting for an event that
 * an earlier clip also raised.
 */
#include "engine/base/files.h"
#include "engine/render/texture.h"
#include "engine/video/video_player.h"
#include "support/console/loopback_server.h"
#include "support/sound_meter.h"
#include "support/test_media.h"

namespace pellora {
namespace {

using enum VideoEvent;
using testing::ElementsAre;

struct Video : testing::TestWithParam<VideoBackend> {
    // Members initialise in declaration order, so the engine is there before the meter takes it
    // and before the player is added to the scene; events exists by the time this body hooks up
    // the listener.
    Video() {
        player.listen([this](VideoEvent event) { events.push_back(event); });
    }

    bool wait_for(VideoEvent event) {
        return engine.run_until([&] { return std::ranges::count(events, event) > 0; });
    }
    bool play(const std::string& location) {
        // Without this, a FirstFrameReady left by an earlier clip would end the wait before the
        // new one has a picture.
        events.clear();
        player.open(location);
        return wait_for(FirstFrameReady);
    }
    Color shown() const { return player.texture()->read_pixels().pixel(8, 8); }
    bool wait_for(Color color) {
        return engine.run_until([&] { return IsNear(color).Matches(shown()); });
    }
    void serve(const std::map<std::string, std::string>& files) {
        for (const auto& [name, bytes] : files) server.reply("/" + name, bytes);
    }

    LoopbackServer server;
    TempFolder folder;
    TestEngine engine{{64, 64}};
    SoundMeter meter{engine};
    VideoPlayer& player = SceneObject::create("screen").add<VideoPlayer>(GetParam());
    std::vector<VideoEvent> events;
};

INSTANTIATE_TEST_SUITE_P(On, Video, testing::Values(VideoBackend::FFmpeg, VideoBackend::GStreamer),
                         [](const auto& info) { return info.param == VideoBackend::FFmpeg ? "FFmpeg" : "GStreamer"; });

TEST_P(Video, AFilePlaysEveryPictureToItsEndAndAgain) {
    player.hardware_decoding = true;
    // The space, colon and percent sign would be misread if the path were parsed as a URL.
    ASSERT_TRUE(play(folder.write("a clip: 100%.mp4", TestClip().mp4())));
    EXPECT_EQ(player.size(), Size(64, 32));
    EXPECT_NEAR(player.duration(), 3000, 50);
    EXPECT_THAT(shown(), IsNear(Color::red));
    // Stops 100 ms short of the 3000 ms end: the last colour is up and FinishedPlaying must not
    // have come yet. The next 200 ms cross the end.
    engine.run_for(2900ms);
    EXPECT_THAT(shown(), IsNear(Color::blue));
    EXPECT_THAT(events, ElementsAre(Ready, Started, FirstFrameReady));

    engine.run_for(200ms);
    EXPECT_THAT(events, ElementsAre(Ready, Started, FirstFrameReady, FinishedPlaying));
    // 75 pictures over 3 s is 25 a second, so the count shows that none was skipped.
    EXPECT_EQ(player.shown_frames(), 75);
    EXPECT_TRUE(meter.listen().is_silent());

    player.play();
    engine.run_for(200ms);
    EXPECT_THAT(shown(), IsNear(Color::red));
    EXPECT_FALSE(meter.listen().is_silent());
}

TEST_P(Video, PauseSeekRateAndVolumeActOnPictureAndSound) {
    ASSERT_TRUE(play(folder.write("clip.mp4", TestClip().mp4())));
    engine.step(2);
    const float full = meter.listen_for(TestClip::tone_hertz).left;
    EXPECT_GT(full, 0.2f);
    player.volume = 0.5f;
    engine.step(2);
    EXPECT_NEAR(meter.listen_for(TestClip::tone_hertz).left, full / 2, 0.02f);
    player.muted = true;
    engine.step(2);
    EXPECT_TRUE(meter.listen().is_silent());
    player.muted = false;

    player.pause();
    // A seek while paused must still bring up the new picture: 2300 ms lies in the third, blue
    // second.
    player.seek(2300);
    engine.step(2);
    EXPECT_TRUE(meter.listen().is_silent());
    EXPECT_THAT(shown(), IsNear(Color::blue));
    EXPECT_NEAR(player.current_time(), 2300, 1);

    player.seek(700);
    player.set_playback_rate(2);
    player.play();
    engine.run_for(400ms);
    // 700 + 400 × 2 = 1500 ms, which is in the green second.
    EXPECT_NEAR(player.current_time(), 1500, 50);
    EXPECT_THAT(shown(), IsNear(Color::green));
    EXPECT_FALSE(meter.listen().is_silent());
}

TEST_P(Video, SoundAndPictureStayInStepForAMinute) {
    TestClip clip{.tone = {false, true}};
    clip.colors.clear();
    // Odd seconds are white and meant to sound, even ones black and silent. The 61st second keeps
    // the player running until the loop stops at 60.5 s, after changes at seconds 1 to 60.
    for (int second = 0; second < 61; ++second) clip.colors.push_back(second % 2 ? Color::white : Color::black);
    ASSERT_TRUE(play(folder.write("clip.mp4", clip.mp4())));

    int apart = 0, most_apart = 0, changes = 0;
    for (bool was_lit = false; player.current_time() < 60'500;) {
        const bool sounds = meter.listen(TestEngine::frame_time).left > 0.1f, lit = shown().r > 0.5f;
        // Length of the current run of frames in which sound and picture disagree. One agreeing
        // frame resets it, and the longest run is what is limited to 50 ms.
        apart = sounds == lit ? 0 : apart + 1;
        most_apart = std::max(most_apart, apart);
        changes += std::exchange(was_lit, lit) != lit;
        ASSERT_TRUE(player.is_playing());
    }
    EXPECT_EQ(changes, 60);
    EXPECT_LE(most_apart * TestEngine::frame_time, 50ms);
}

TEST_P(Video, OtherContainersAndPixelFormatsPlayAndRewind) {
    // Covers a transport stream, ten-bit colour without chroma subsampling, and full-range colour
    // in a clip with no sound track, whose end cannot be timed by audio.
    const std::pair<const char*, const char*> kinds[] = {
        {"clip.ts", ""}, {"clip.mkv", "-pix_fmt yuv444p10le"}, {"silent.mp4", "-an -pix_fmt yuvj420p"}};
    for (const auto& [name, options] : kinds) {
        SCOPED_TRACE(name);
        TestClip{.colors = {Color::hex(0x336699), Color::green}}.write(folder.path() / name, options);
        ASSERT_TRUE(play(folder.path() / name));
        ASSERT_TRUE(wait_for(FinishedPlaying));
        EXPECT_THAT(shown(), IsNear(Color::green));
        player.rewind();
        engine.step(2);
        EXPECT_THAT(shown(), IsNear(Color::hex(0x336699), 0.03f));
    }
}

TEST_P(Video, HlsPlaysSeeksAndRewinds) {
    serve(TestClip().hls("list.m3u8"));
    ASSERT_TRUE(play(server.url("/list.m3u8")));
    EXPECT_THAT(shown(), IsNear(Color::red));
    EXPECT_LT(player.current_time(), 200);
    EXPECT_NEAR(player.duration(), 3000, 100);

    player.pause();
    player.seek(2500);
    ASSERT_TRUE(wait_for(Color::blue));
    player.play();
    ASSERT_TRUE(wait_for(FinishedPlaying));
    player.rewind();
    EXPECT_TRUE(wait_for(Color::red));
}

TEST_P(Video, ASlowServerStallsTheClockUntilItAnswers) {
    serve(TestClip{.colors = std::vector(12, Color::red)}.hls("list.m3u8"));
    server.set_fault("/part9.ts", Fault::Stall);
    ASSERT_TRUE(play(server.url("/list.m3u8")));
    player.set_playback_rate(8);
    // At eight times its speed the stream may outrun a checked build's pipeline and stall on the way, for a while.
    ASSERT_TRUE(engine.run_until([&] { return player.is_stalled() && player.current_time() > 7000; }));
    EXPECT_LT(player.current_time(), 9600);

    // Drops an Unstalled from a short stall on the way, so the one found at the end belongs to the
    // released part.
    events.clear();
    server.set_fault("/part9.ts", Fault::None);
    ASSERT_TRUE(wait_for(FinishedPlaying));
    EXPECT_THAT(events, testing::Contains(Unstalled));
}

TEST_P(Video, WhatCannotBePlayedToItsEndIsAnError) {
    const std::string whole = TestClip{.colors = std::vector(6, Color::red)}.mp4();
    auto segments = TestClip{.colors = std::vector(12, Color::red)}.hls("list.m3u8");
    const std::string lost_segments[] = {"/part9.ts", "/part10.ts", "/part11.ts"};
    for (const std::string& lost : lost_segments) segments.erase(lost.substr(1));
    serve(segments);
    server.reply("/part10.ts", "", 404);
    server.reply("/part11.ts", "", 404);
    // The lost part is held back until the stream has opened, which a demuxer that reads ahead could otherwise
    // reach first on a busy machine.
    const auto hold_back_the_lost_part = [&](Fault fault) {
        for (const std::string& lost : lost_segments) server.set_fault(lost, fault);
    };
    LoopbackServer impostor({.self_signed = true});
    impostor.reply("/", whole);

    // LoadFailed stands for what never opens, DecodeFailed for what opens and then breaks off,
    // like a file cut to two thirds of its bytes.
    const std::pair<std::string, VideoError> cases[] = {
        {folder.path() / "missing.mp4", VideoError::LoadFailed},
        {folder.write("garbage.mp4", std::string(9000, '\1')), VideoError::LoadFailed},
        {server.url("/missing.mp4"), VideoError::LoadFailed},
        {impostor.url("/clip.mp4"), VideoError::LoadFailed},
        {folder.write("cut.mp4", whole.substr(0, whole.size() * 2 / 3)), VideoError::DecodeFailed},
        {server.url("/list.m3u8"), VideoError::DecodeFailed},
    };
    player.set_playback_rate(8);
    for (const auto& [location, error] : cases) {
        SCOPED_TRACE(location);
        // The previous case left an Error in the list, which would otherwise end the wait below at
        // once.
        events.clear();
        const bool partly_lost = location == server.url("/list.m3u8");
        if (partly_lost) hold_back_the_lost_part(Fault::Stall);
        player.open(location);
        if (partly_lost) {
            ASSERT_TRUE(wait_for(VideoEvent::Ready));
            hold_back_the_lost_part(Fault::None);
        }
        ASSERT_TRUE(wait_for(VideoEvent::Error));
        EXPECT_EQ(to_string(player.error()), to_string(error));
        EXPECT_THAT(events, testing::Not(testing::Contains(FinishedPlaying)));
    }
    EXPECT_TRUE(play(folder.write("whole.mp4", whole)));
}

TEST_P(Video, ARemotePlaylistCannotOpenLocalFiles) {
    // The file that the playlist names exists and is a whole clip, so the error cannot be put down
    // to a missing or broken one.
    TestClip().write(folder.path() / "private.ts");
    server.reply("/list.m3u8", concat("#EXTM3U\n#EXT-X-TARGETDURATION:3\n#EXTINF:3,\nfile://",
                                      folder.path() / "private.ts", "\n#EXT-X-ENDLIST\n"));
    player.open(server.url("/list.m3u8"));
    ASSERT_TRUE(wait_for(VideoEvent::Error));
    EXPECT_EQ(player.shown_frames(), 0);
}

TEST_P(Video, AFileOverHttpPlaysAndSeeks) {
    server.reply("/clip.mp4", TestClip().mp4());
    ASSERT_TRUE(play(server.url("/clip.mp4")));
    player.pause();
    player.seek_fast(2200);
    EXPECT_TRUE(wait_for(Color::blue));
    // Accepts 1999 to 2201 ms: a fast seek may land before the 2200 asked for, but still in the
    // blue second.
    EXPECT_NEAR(player.current_time(), 2100, 101);
}

}  // namespace
}  // namespace pellora
