/*
 * Checks what scenes and markers play, by looking at pixels for videos and by measuring loudness
 * for sounds. The clip turns from red to green, so one pixel tells how far it has run and whether
 * it looped, while each tone has a frequency of its own for SoundMeter to pick out. Tests build a
 * project, start a TestPlayer and, for sounds, attach a meter, then let time pass in the player
 * and compare.
 */
#include "core/core.h"
#include "core/events/event_manager.h"
#include "engine/scene/scenes.h"
#include "engine/video/video_player.h"
#include "model/data_manager.h"
#include "player/cinema/cinema.h"
#include "player/markers/hotspot.h"
#include "player/scene/media.h"
#include "support/sound_meter.h"
#include "support/test_device.h"
#include "support/test_media.h"
#include "support/test_player.h"

namespace pellora {
namespace {

// A loudness between the two passes neither check, so a sound that is only partly faded cannot
// count as stopped.
constexpr float heard = 0.1f, unheard = 0.02f;

// Made once on first use and kept for the whole run, so the reference stays valid.
const std::string& red_then_green() {
    static const std::string clip = TestClip{.colors = {Color::red, Color::green}}.mp4();
    return clip;
}

TestProject with_tones(std::initializer_list<int> frequencies) {
    TestProject project;
    for (const int hertz : frequencies) project.file(concat("tone", hertz), "audio", ".wav", tone_wav(hertz, 4));
    return project;
}

void go_to(TestPlayer& player, const std::string& scene) {
    DataManager::get_instance().find_media(scene)->navigate();
    player.settle();
}

// Slightly off the centre, away from anything drawn in its middle, yet inside a panel opened
// there.
Color beside_centre(const TestPlayer& player) {
    return player.pixel(player.centre() + Vec2(30, 20));
}

TEST(SceneVideos, LoopStopOrLeadOnAsTheirTransitionSays) {
    // The colour expected after the green part is over: looped back to red, held on the last
    // green, or led on to the blue scene.
    const std::pair<const char*, Color> endings[] = {
        {"none", Color::red}, {"stop", Color::green}, {"videoend", Color::blue}};
    for (const char* backend : {"", "brovikvr_compatible"}) {
        for (const auto& [transition, afterwards] : endings) {
            SCOPED_TRACE(concat(backend, " ", transition));
            TestProject project;
            project.file("clip", "video", ".mp4", red_then_green()).setting(branding_id::video_backend, backend);
            project.scene("Film", Color::black,
                          {{"element", "video"}, {"file", "clip"}, {"transition", transition}, {"destination", "End"}});
            TestPlayer player(project.scene("End", Color::blue));
            player.settle();
            // Video compression alters colours a little, hence the wide tolerance.
            EXPECT_THAT(beside_centre(player), IsNear(Color::red, 0.2f));
            ASSERT_TRUE(player.run_until([&] { return beside_centre(player).g > 0.8f; }));
            // Has to outlast the green part but not the red that follows it in a loop.
            player.run_for(1400ms);
            EXPECT_THAT(beside_centre(player), IsNear(afterwards, 0.2f));
        }
    }
}

TEST(SceneVideos, FollowTheSpeedControlsAndRestWhileTheHeadsetIsOff) {
    TestProject project;
    project.file("clip", "video", ".mp4", red_then_green());
    TestPlayer player(project.scene("Film", Color::black, {{"element", "video"}, {"file", "clip"}}));
    player.settle();
    pellora_cinema& cinema = *pellora_cinema::active;
    const auto progress_in = [&](std::chrono::milliseconds duration) {
        const int before = cinema.get_current_time();
        player.run_for(duration);
        return cinema.get_current_time() - before;
    };
    cinema.video_speed_down();
    // One step down halves the speed: 400 ms move the film by 200. Two steps up from there reach
    // double the normal speed, so the same time moves it by 800.
    EXPECT_NEAR(progress_in(400ms), 200, 45);
    EventManager::get_instance().execute("on_ovr_hdm_unmounted");
    EXPECT_EQ(progress_in(200ms), 0);
    EventManager::get_instance().execute("on_ovr_hdm_mounted");
    cinema.video_speed_up();
    cinema.video_speed_up();
    EXPECT_NEAR(progress_in(400ms), 800, 90);
}

TEST(SceneVideos, ALocalVideoPlaysInPlaceOfTheProjectUntilEscape) {
    TestPlayer player(TestProject().scene("Hall", Color::blue));
    player.settle();
    const TempFolder folder;
    Core& core = Core::get_instance();
    // Path and mode are set before on_cinema, the event that starts the film from them.
    core.active_movie_path = folder.write("holiday.mp4", red_then_green());
    core.active_player_mode = VRUtils::VRType::Single;
    EventManager::get_instance().execute("on_cinema");
    ASSERT_TRUE(player.run_until([&] { return beside_centre(player).r > 0.8f; }));
    EXPECT_EQ(player.scene_label(), "");
    player.press(Key::Escape);
    EXPECT_TRUE(player.run_until([&] { return !scenes::find_first<VideoPlayer>(); }));
}

TEST(SceneSounds, MusicGoesOnThroughPicturesWhileBackgroundAudioEnds) {
    TestProject project = with_tones({300, 700});
    project.file("clip", "video", ".mp4", red_then_green());
    project.scene("Hall", Color::red, {{"music", "tone300"}, {"music_loop", false}, {"audio", "tone700"}});
    // Naming Hall's track with the same loop setting makes the scene Same carry the music on
    // instead of restarting it.
    project.scene("Garden", Color::green).scene("Same", Color::blue, {{"music", "tone300"}, {"music_loop", false}});
    project.scene("Film", Color::black, {{"element", "video"}, {"file", "clip"}});
    TestPlayer player(project);
    SoundMeter meter(player);
    ASSERT_TRUE(player.run_until([&] { return meter.listen_for(300).loudest() > heard; }));
    ASSERT_TRUE(player.run_until([&] { return meter.listen_for(700).loudest() > heard; }));

    go_to(player, "Garden");
    EXPECT_GT(meter.listen_for(300).loudest(), heard);
    EXPECT_LT(meter.listen_for(700).loudest(), unheard);

    // The same track is not started again, so it ends four seconds after it first began.
    player.run_for(1500ms);
    go_to(player, "Same");
    // 1500 and 2800 ms make 4300, past the track's four seconds; had it begun again in this scene,
    // it would still be sounding after 2800.
    player.run_for(2800ms);
    EXPECT_LT(meter.listen_for(300).loudest(), unheard);

    go_to(player, "Hall");
    EXPECT_GT(meter.listen_for(300).loudest(), heard);
    go_to(player, "Film");
    EXPECT_LT(meter.listen_for(300).loudest(), unheard);
}

TEST(SceneSounds, CornerSoundsFollowTheViewAndEndWithTheirScene) {
    constexpr int clockwise[] = {300, 700, 1100, 1500};
    TestProject project = with_tones({300, 700, 1100, 1500});
    project.scene(
        "Hall", Color::red,
        {{"spatial_fl", "tone300"}, {"spatial_fr", "tone700"}, {"spatial_br", "tone1100"}, {"spatial_bl", "tone1500"}});
    for (const int hertz : clockwise) {
        // Gives 0 to 3 quarter turns. 1100 becomes (1100 - 300) / 400 = 2, so its link stands at
        // 50 + 50 = 100; 1500 becomes 3 and stands at 125, a full turn on from 25. This relies on
        // the frequencies being 400 apart and in clockwise order.
        const float quarters = (hertz - clockwise[0]) / 400.0f;
        project.link(concat("towards", hertz), "Hall", "Garden", {50 + 25 * quarters, 50});
    }
    TestPlayer player(project.scene("Garden", Color::green));
    SoundMeter meter(player);
    player.settle();
    for (const int faced : clockwise) {
        player.look_at(concat("towards", faced));
        // The other three are measured only once the faced one is heard, when turning has taken
        // effect.
        ASSERT_TRUE(player.run_until([&] { return meter.listen_for(faced).loudest() > heard; })) << faced;
        for (const int other : clockwise) {
            EXPECT_EQ(meter.listen_for(other).loudest() > unheard, other == faced) << faced << " " << other;
        }
    }
    go_to(player, "Garden");
    EXPECT_TRUE(meter.listen().is_silent());
}

TEST(Hotspots, ASoundPlaysWhileItsPanelIsOpenUnlessCommentaryIsOff) {
    for (const bool stick : {false, true}) {
        TestProject project = with_tones({700});
        project.scene("Hall", Color::red)
            .marker("hotspots", "voice", "Hall", {50, 50}, {{"audio", "tone700"}, {"stick", stick}});
        TestPlayer player(project);
        SoundMeter meter(player);
        player.settle();
        player.click_marker("voice");
        EXPECT_TRUE(player.run_until([&] { return meter.listen().loudest() > heard; }));

        DataManager::get_instance().find_hotspot("voice")->on_press_close();
        // Stays off for the rest of this pass; the next one expects sound again and so depends on
        // its new TestPlayer starting with commentary on.
        Core::get_instance().audio_commentary = false;
        player.step(3);
        player.click_marker("voice");
        EXPECT_TRUE(meter.listen(400ms).is_silent());
    }
}

TEST(Hotspots, AVideoLoopsInTheSharedPanelAndClosesAStickOneAtItsEnd) {
    for (const bool stick : {false, true}) {
        TestProject project;
        project.file("clip", "video", ".mp4", red_then_green()).scene("Hall", Color::blue);
        TestPlayer player(project.marker("hotspots", "film", "Hall", {50, 50}, {{"image", "clip"}, {"stick", stick}}));
        player.settle();
        player.click_marker("film");
        ASSERT_TRUE(player.run_until([&] { return beside_centre(player).g > 0.9f; }));
        EXPECT_THAT(scenes::find_first<VideoPlayer>()->object().local_scale(), IsNear(Vec3(40, 20, 20)));
        player.run_for(1400ms);
        // At its end the film starts over in red in an ordinary panel; a stick one closes, which
        // uncovers the blue scene and removes the player.
        EXPECT_THAT(player.pixel(player.centre() + Vec2(80, 20)), IsNear(stick ? Color::blue : Color::red, 0.2f));
        EXPECT_EQ(scenes::find_first<VideoPlayer>() == nullptr, stick);
    }
}

TEST(Actions, AClickOpensTheirNumberOrPage) {
    TestProject project;
    project.scene("Hall", Color::blue);
    project.marker("actions", "call", "Hall", {45, 50}, {{"phone_number", "+1555"}, {"label", "Call us"}});
    project.marker("actions", "visit", "Hall", {55, 50}, {{"method", "webopen"}, {"url", "https://example.com/"}});
    TestPlayer player(project);
    player.settle();
    const TestDevice& device = TestDevice::install();
    EXPECT_THAT(player.visible_texts(), testing::Contains("Call us"));
    player.click_marker("call");
    player.click_marker("visit");
    EXPECT_THAT(device.opened_urls, testing::ElementsAre("tel://+1555", "https://example.com/"));
}

}  // namespace
}  // namespace pellora
