/*
 * Plays generated tones through the engine and measures how loud they come out on the left and on
 * the right. The fixture puts every source on a scene object of its own, and its meter reads the
 * engine's output, either whole or at one pitch. After a change to a source or listener the engine
 * is stepped before the next measurement.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/base/files.h"
#include "support/sound_meter.h"
#include "support/test_media.h"

namespace pellora {
namespace {

struct Audio : testing::Test {
    AudioSource& add_source(float hertz, float seconds) {
        auto& source = SceneObject::create("source").add<AudioSource>();
        source.set_clip(Synth().tone(0, seconds, hertz).clip());
        return source;
    }

    TestEngine engine;
    // Takes the engine, so it has to stay declared after it.
    SoundMeter meter{engine};
};

TEST_F(Audio, ASoundOnTheLeftIsHeardOnTheLeftUntilTheListenerTurnsRound) {
    SceneObject& head = SceneObject::create("head");
    head.add<AudioListener>();
    AudioSource& source = add_source(440, 5);
    source.positional = true;
    source.object().set_position({-1, 0, 0});
    source.play();

    const auto facing = meter.listen();
    EXPECT_GT(facing.left, 0.2f);
    EXPECT_LT(facing.right, facing.left / 3);

    // After half a turn the source at x = -1 lies on the listener's right.
    head.set_rotation(euler(0, 180, 0));
    engine.step(2);
    const auto turned = meter.listen();
    EXPECT_LT(turned.left, turned.right / 3);

    source.object().set_position({-4, 0, 0});
    engine.step(2);
    // Level falls as 1 / distance, so going from 1 unit away to 4 leaves a quarter.
    EXPECT_NEAR(meter.listen().right, turned.right / 4, 0.01f);

    source.positional = false;
    engine.step(2);
    const auto flat = meter.listen();
    EXPECT_NEAR(flat.left, flat.right, 0.01f);
}

TEST_F(Audio, AClipEndsWithTheClockUnlessItLoopsAndStopsWithItsObject) {
    AudioSource &once = add_source(400, 0.5f), &looping = add_source(900, 0.5f);
    looping.loop = true;
    once.play();
    looping.play();
    // 460 ms is just inside the clip of 500 ms. The next run ends at 560 ms, when the looping
    // source is in its second pass.
    engine.run_for(460ms);
    EXPECT_TRUE(once.is_playing());
    engine.run_for(100ms);
    EXPECT_FALSE(once.is_playing());
    EXPECT_TRUE(meter.listen_for(400).is_silent());
    EXPECT_GT(meter.listen_for(900).left, 0.15f);

    looping.object().set_active(false);
    engine.step();
    EXPECT_TRUE(meter.listen().is_silent());
}

TEST_F(Audio, VolumeAndMasterGainMultiplyAndANegativeVolumeIsSilence) {
    AudioSource& source = add_source(440, 5);
    source.play();
    const float full = meter.listen().left;

    source.volume = 0.5f;
    audio::set_master_gain(0.5f);
    engine.step(2);
    EXPECT_NEAR(meter.listen().left, full / 4, 0.01f);

    // As a plain factor, -0.5 would merely flip the wave and sound as loud as 0.5.
    source.volume = -0.5f;
    engine.step(2);
    EXPECT_TRUE(meter.listen().is_silent());
}

TEST_F(Audio, AOneShotNeedsNoOwner) {
    audio::play_at_point(Synth().tone(0, 0.2f, 440).clip(), {1, 0, 0});
    const auto heard = meter.listen();
    EXPECT_GT(heard.right, 3 * heard.left);
    engine.run_for(200ms);
    EXPECT_TRUE(meter.listen().is_silent());
}

TEST_F(Audio, ClipsAreDecodedByTheirContentAndNeverLeadToOtherFiles) {
    const TempFolder folder;
    const auto wav = folder.write("tone.wav", tone_wav(700, 1));
    for (const char* name : {"tone.mp3", "tone.ogg", "tone.m4a"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(run_ffmpeg(concat("-i ", wav, " -ar 44100 -ac 2 ", folder.path() / name)));
        const auto clip = AudioClip::from_file(folder.path() / name);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), 1, 0.05f);
        auto& source = SceneObject::create("source").add<AudioSource>();
        source.set_clip(clip);
        source.play();
        engine.step(5);
        EXPECT_GT(meter.listen_for(700).left, 0.2f);
        // Otherwise this tone could still be heard when the next format is measured at the same
        // 700 Hz.
        source.stop();
    }
    EXPECT_FALSE(AudioClip::decode(""));
    EXPECT_FALSE(AudioClip::decode(std::string(5000, 'x')));
    // The playlist is well formed and names a file that the loop has just written, so a decoder
    // that followed it would succeed.
    EXPECT_FALSE(AudioClip::decode(concat("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nfile://",
                                          folder.path() / "tone.mp3", "\n#EXT-X-ENDLIST\n")));
}

}  // namespace
}  // namespace pellora
