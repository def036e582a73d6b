#include <condition_variable>
#include <cstdlib>

#include "editor/test_editor.h"
#include "editor/timeline/audio_visualizer.h"
#include "editor/timeline/canvas_timeline_control.h"
#include "editor/timeline/marker_rows.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/controls.h"
#include "engine/video/video_player.h"
#include "model/branding_id.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "model/levels/branding_level.h"
#include "player/cinema/cinema.h"
#include "player/markers/hotspot.h"
#include "player/scene/media.h"
#include "player/timed/timed_behaviours.h"
#include "support/test_media.h"

namespace pellora {
namespace {

using State = canvas_timeline_control::State;

class Timeline : public EditorTest {
protected:
    // The console must hold the whole project before the editor logs in and lists it, so
    // everything that a fixture adds has to come from add_to().
    void SetUp() override {
        const TestClip clip{.colors = std::vector(8, Color::hex(0x406080))};
        TestProject project;
        // The file tells its length in seconds while player and markers count in milliseconds, so
        // the fraction 0.25 of the film is 0.25 * 8000 = 2000.
        project.file("film", "video", ".mp4", clip.mp4(), {{"duration", 8}});
        project.add("medias", {{"_id", "Film"}, {"label", "Film"}, {"element", "video"}, {"file", "film"}});
        // Called while the film is the last of the medias, so an override can reach it with
        // back(); after the next statement that would be the hall.
        add_to(project);
        // The project asks for the video bar, so that its absence in a test shows that the
        // timeline has taken its place.
        project.scene("Hall", Color::green).setting(branding_id::enable_video_control, true);
        console.add_project(project.bundle, project.media);
        start();
        log_in();
        ASSERT_TRUE(comes_to_show("Test project"));
        editor->click("on_setting_open");
        editor->step();
        editor->click("on_authoring_mode");
        editor->click("on_setting_close");
        // A virtual call from SetUp() reaches the override of the derived fixture, which it would
        // not do from a constructor.
        open();
    }

    /// What a fixture adds to the project: files, markers, or a subtitle of the film.
    virtual void add_to(TestProject& project) {}
    // Overridden where the project asks for a language before it opens.
    virtual void open() { open_project(); }

    /// The microphone hears the bytes of a file.
    void connect_microphone() {
        // SDL's disk driver captures from a file instead of a device. It is chosen through the
        // environment, so this has to run before the microphone is opened, that is, before
        // record().
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILEIN", folder_.write("speech.raw", tone_wav(440, 20)).c_str(), 1);
    }

    // Returns as soon as the recording is completed, without waiting for the upload or the marker;
    // the caller waits for whatever outcome it expects.
    void record() {
        editor->click("on_timeline_audio_add");
        ASSERT_EQ(timeline().state(), State::Recording);
        // Held weakly, so that the test does not keep the microphone alive once the recording is
        // over.
        const auto microphone = timeline().audio_visualizer_instance->microphone;
        ASSERT_TRUE(
            editor->run_until([&] { return microphone.lock()->samples().size() > Microphone::sample_rate / 2; }));
        // The film is silent while the voice is recorded; the callers check afterwards that it is
        // back to what it was, muted or not.
        EXPECT_TRUE(video().muted);
        editor->click("on_timeline_audio_complete");
    }

    /// Clicks at that fraction of its width.
    void slide(const std::string& name, float along) {
        // The point is worked out in the slider's own coordinates and then taken to the window, so
        // it is right wherever the slider stands: 0 is its left edge, 0.5 the middle, 1 the right
        // edge. The slider has to exist.
        const SceneObject& slider = *scenes::find(name);
        const Rect area = slider.rect()->area();
        editor->click(Vec2(slider.to_world({area.x + area.width * along, area.centre().y, 0})));
        editor->step(2);
    }

    // Pauses first, since a playing film would run on from the place that was sought. 0.25 puts
    // the film at 2000 ms.
    void pause_at(float fraction) {
        editor->click("on_player_control_pause");
        slide("player_control_slider", fraction);
    }

    // Nothing may be open over the scene, because Escape would close that instead of leaving. It
    // suits only projects that open without asking for a language.
    void reopen() {
        editor->press(Key::Escape);
        ASSERT_TRUE(reaches("home_grid_editor"));
        open_project();
    }

    // Looked up anew at each call, since leaving or changing the scene may replace the object;
    // only to be used while the film is open.
    static canvas_timeline_control& timeline() { return *scenes::find_first<canvas_timeline_control>(); }
    static VideoPlayer& video() { return *pellora_cinema::active->active_media_player; }
    // The first marker of the project, so a test that uses it works with a single one. There must
    // be one already.
    static PelloraHotspot& hotspot() { return *DataManager::get_instance().hotspots.at(0); }

private:
    // A member, so that the sound file outlives connect_microphone() and is there for as long as
    // the test records from it.
    TempFolder folder_;
};

/// The film has a cue from the start to the end.
class TimelineWithACue : public Timeline {
protected:
    static constexpr const char* cue =
        "Faites glisser pour regarder autour de vous : le phare, les bateaux et la mer vous attendent de tous côtés.";

    // The cue covers all eight seconds, so it is on screen wherever a test pauses.
    void add_to(TestProject& project) override {
        project.file("cues", "text", ".srt", concat("1\n00:00:00,000 --> 00:00:08,000\n", cue));
        project.bundle["data"]["medias"].back()["subtitle_file"] = "cues";
    }
};

TEST_F(TimelineWithACue, ACueIsReadWholeBesideThePropertiesAndInItsPlaceOnceTheyClose) {
    pause_at(0.5f);
    ASSERT_TRUE(TestPlayer::label_reading(cue));
    // The box behind the cue is as large as the lines that it holds.
    const SceneObject& box = scenes::find_first<SubtitleBehaviour>()->shadow_image->object();
    // Gives the left and right edge of the box in window pixels, after two steps that let the
    // layout follow the latest change.
    const auto seen = [&] {
        editor->step(2);
        const Rect area = box.rect()->area();
        const Camera& camera = *Camera::main();
        return std::pair(camera.world_to_screen(box.to_world({area.x, area.y, 0})).x,
                         camera.world_to_screen(box.to_world({area.x + area.width, area.y, 0})).x);
    };
    const auto [left_before, right_before] = seen();
    // Two edges equally far from the sides add up to the width of the window: 340 and 940 make
    // 1280.
    EXPECT_NEAR(left_before + right_before, 1280, 2) << "in the middle";

    editor->click("on_timeline_text_add");
    ASSERT_TRUE(comes_to_show("Text1"));
    editor->click("marker_control_button_edit");
    const SceneObject& sheet = *timeline().marker_property_view;
    ASSERT_TRUE(sheet.active_in_hierarchy());
    // The sheet lies on a canvas whose world coordinates are window pixels, so it needs no camera,
    // unlike the box, which stands in the scene.
    const float sheet_left = sheet.to_world({sheet.rect()->area().x, 0, 0}).x;
    const auto [left, right] = seen();
    EXPECT_GE(left, 0) << "off the window";
    EXPECT_LE(right, sheet_left) << "under the properties";
    // Fitting beside the sheet is not enough: a box that was 600 wide has to stay wider than 300.
    EXPECT_GT(right - left, (right_before - left_before) / 2) << "a narrow column";
    EXPECT_TRUE(TestPlayer::label_reading(cue));

    editor->click("on_marker_property_view_close");
    EXPECT_EQ(seen(), std::pair(left_before, right_before));
}

TEST_F(Timeline, SeeksByItsSliderAndLeavesTheRestOfTheWindowForLookingAround) {
    pause_at(0.5f);
    EXPECT_TRUE(video().is_paused());
    EXPECT_NEAR(video().current_time(), 4000, 100);
    const SceneObject& scene = *pellora_cinema::active->root_touch_object;
    const Vec3 ahead = scene.forward();

    // The same movement twice: at a height of 150 it falls on the timeline and must not turn the
    // view, at 400 it falls on the scene and must.
    editor->drag({500, 150}, {700, 150});
    EXPECT_THAT(scene.forward(), IsNear(ahead));
    editor->drag({500, 400}, {700, 400});
    EXPECT_GT(angle_between(scene.forward(), ahead), 10);
}

TEST_F(Timeline, GoesFromSceneToSceneInPlaceOfTheVideoBar) {
    // The bar counts as hidden both when its canvas was never made and when it is there but
    // inactive; contains() has to come first, as at() throws for a missing key.
    const auto video_bar_shown = [] {
        const auto& canvases = pellora_cinema::active->canvas_instances;
        return canvases.contains("canvas_video_control") && canvases.at("canvas_video_control")->active_self();
    };
    const auto transport_shown = [] { return timeline().player_control_slider->object().active_in_hierarchy(); };
    EXPECT_TRUE(transport_shown());
    EXPECT_FALSE(video_bar_shown());

    // The second media is the hall, a still picture; the first is the film.
    DataManager::get_instance().medias.at(1)->navigate();
    editor->settle();
    ASSERT_TRUE(scenes::find_first<canvas_timeline_control>());
    EXPECT_TRUE(editor->run_until([&] { return !transport_shown(); })) << "a picture has no position to show";
    EXPECT_TRUE(editor->run_until([] { return !timeline().marker_scroll_view->active_in_hierarchy(); }))
        << "nor can a marker be added to it";

    DataManager::get_instance().medias.at(0)->navigate();
    editor->settle();
    EXPECT_TRUE(editor->run_until([&] { return transport_shown() && shows("This scene has no markers yet."); }));
    EXPECT_TRUE(shows("Add voice"));
    EXPECT_FALSE(video_bar_shown());
}

TEST_F(Timeline, ATextIsPlacedEditedAndThereWhenTheProjectIsOpenedAgain) {
    pause_at(0.25f);
    editor->click("on_timeline_text_add");
    ASSERT_TRUE(comes_to_show("Text1"));
    // A new text begins where the film is paused and lasts to its end: 0.25 * 8000 = 2000 up to
    // 8000.
    EXPECT_TRUE(shows("2.0 – 8.0 s"));

    // The end slider holds the length of the marker, not its end. 0.25 makes it 2000 long, from
    // 2000 to 4000; moving the start to 1000 then keeps that length, so it ends at 3000. The error
    // of both clicks adds up in the end, hence its wider tolerance.
    slide("marker_control_slider_end", 0.25f);
    slide("marker_control_slider_start", 0.125f);
    EXPECT_NEAR(hotspot().play_start, 1000, 30);
    EXPECT_NEAR(hotspot().play_end, 3000, 60);

    editor->click("marker_control_button_edit");
    editor->step(2);
    EXPECT_FALSE(shows("Text1"));
    editor->click("ui_input_field");
    // Letter by letter, so that each one is an edit of its own, as from a keyboard.
    for (const char letter : std::string_view("Mind the step")) editor->type({letter});
    EXPECT_TRUE(stored("Hotspot", "text", "Mind the step"));
    // Leaves time for answers to the earlier letters, which must not put a shorter text back.
    editor->run_for(1s);
    EXPECT_EQ(hotspot().text, "Mind the step");
    editor->click("on_marker_property_view_close");

    reopen();
    EXPECT_TRUE(shows("Text1"));
    ASSERT_TRUE(comes_to_show("Mind the step"));
    // The film plays after opening, so the text first appears when the position reaches its start
    // at 1000.
    EXPECT_NEAR(video().current_time(), 1000, 300);
    const Vec2 place = editor->screen_position(editor->label_reading("Mind the step")->object());
    EXPECT_LT(glm::distance(place, editor->centre()), 200) << "it belongs where the author was looking";
}

TEST_F(Timeline, AKnobDraggedAlongARowFollowsThePointerAndKeepsItsValue) {
    pause_at(0.25f);
    editor->click("on_timeline_text_add");
    ASSERT_TRUE(comes_to_show("Text1"));
    Slider& start = *scenes::find("marker_control_slider_start")->get<Slider>();
    // The value of the end slider is the marker's length, here 8000 - 2000 = 6000.
    const float length = scenes::find("marker_control_slider_end")->get<Slider>()->value();
    const auto along = [&](float fraction) {
        const Rect area = start.object().rect()->area();
        return Vec2(start.object().to_world({area.x + area.width * fraction, area.centre().y, 0}));
    };
    // At the start of the track, where half the knob stands beyond it, and taken by that half.
    start.set_value(0);
    editor->step(2);

    const Vec2 knob = editor->screen_position(start.handle->object()) - Vec2(6, 0);
    editor->move_mouse(knob);
    input::inject(input::ButtonEvent{MouseButton::Left, true});
    // The press has to be taken at the knob before the pointer moves on.
    editor->step();
    // Twenty small moves, as a hand makes them; the last one, with i = 20, lands exactly on the
    // middle of the track, which is 4000.
    for (int i = 1; i <= 20; ++i) editor->move_mouse(glm::mix(knob, along(0.5f), i / 20.0f));
    EXPECT_NEAR(start.value(), 4000, 50) << "the knob follows while the button is held";
    input::inject(input::ButtonEvent{MouseButton::Left, false});
    editor->step(3);
    EXPECT_NEAR(start.value(), 4000, 50);
    EXPECT_NEAR(hotspot().play_start, 4000, 50);
    // The end moves along with the start and is not held back by the film: 6000 long from 4000
    // means an end at 10000.
    EXPECT_NEAR(hotspot().play_end - hotspot().play_start, length, 1) << "the length is kept";
    EXPECT_TRUE(stored("Hotspot", "play_start", hotspot().play_start));
}

TEST_F(Timeline, EachKindOfPropertyRowWritesItsFieldAndSendsTheMarkerOnce) {
    editor->click("on_timeline_text_add");
    ASSERT_TRUE(comes_to_show("Text1"));
    // Set before the properties are opened, because the rows take their values from the marker at
    // that moment.
    hotspot().text_color = Color::hex(0x123456);
    editor->click("marker_control_button_edit");
    editor->step(2);
    // Throws when no row has the key, so that a missing row fails the test by name.
    const auto row = [](const std::string& key) -> marker_property_item& {
        for (auto* item : scenes::find_all<marker_property_item>()) {
            if (item->branding_level->key == key) return *item;
        }
        throw std::runtime_error("no row for " + key);
    };
    constexpr const char* nothing_to_set = "This kind of marker has nothing to set here.";
    EXPECT_FALSE(shows(nothing_to_set));
    EXPECT_EQ(row("text_color").ui_dropdown->value(), 0) << "a colour that is no preset opens on the first";
    EXPECT_TRUE(row("text_wrap").ui_bool->object().active_self());
    EXPECT_FALSE(row("text_wrap").ui_slider->object().active_self());

    const std::size_t sent = console.requests("/api/object_sync").size();
    // Five edits with no step between them. The fields of the marker are expected to change at
    // once, and each edit to be sent once.
    row("text_size").ui_slider->set_value(20);
    row("offset_x_ratio").ui_slider->set_value(33.5f);
    row("text_align_horizontal").ui_dropdown->set_value(2);
    row("text_color").ui_dropdown->set_value(3);
    row("text_wrap").ui_bool->set_on(false);
    const Color red = PelloraBrandingLevel::convert_preset_to_color(3);
    EXPECT_EQ(hotspot().text_size, 20);
    EXPECT_FLOAT_EQ(hotspot().offset_x_ratio, 33.5f);
    EXPECT_EQ(hotspot().text_align_horizontal, 2);
    EXPECT_THAT(hotspot().text_color, IsNear(red));
    EXPECT_FALSE(hotspot().text_wrap);
    EXPECT_TRUE(editor->run_until([&] { return console.requests("/api/object_sync").size() == sent + 5; }));
    // The count has reached five; another second would bring to light a request sent twice.
    editor->run_for(1s);
    EXPECT_EQ(console.requests("/api/object_sync").size(), sent + 5);
    EXPECT_TRUE(stored("Hotspot", "text_wrap", false)) << "the console keeps the latest edit";
    // The console holds the colour as text, so it is compared in that form. 33.5 has an exact
    // float value, so it compares equal after the way through JSON.
    for (const auto& [key, value] : std::vector<std::pair<std::string, Json>>{
             {"text_size", 20},
             {"offset_x_ratio", 33.5},
             {"text_align_horizontal", 2},
             {"text_color", PelloraBase::color_to_text(red)},
         }) {
        EXPECT_TRUE(stored("Hotspot", key, value)) << key;
    }

    // The properties are closed and opened again, since the rows are made for the kind that the
    // marker has on opening.
    hotspot().marker_type.clear();
    editor->click("on_marker_property_view_close");
    editor->click("marker_control_button_edit");
    editor->step(2);
    EXPECT_TRUE(shows(nothing_to_set)) << "a marker of a kind without settings gets no bare panel";
}

TEST_F(Timeline, EscapeClosesTheOpenListThenThePropertiesAndOnlyThenLeaves) {
    editor->click("on_timeline_text_add");
    ASSERT_TRUE(comes_to_show("Text1"));
    editor->click("marker_control_button_edit");
    editor->step(2);
    const auto rows = scenes::find_all<marker_property_item>();
    const auto alignment = std::ranges::find_if(
        rows, [](const auto* item) { return item->branding_level->key == "text_align_horizontal"; });
    ASSERT_NE(alignment, rows.end());
    editor->click((*alignment)->ui_dropdown->object());
    ASSERT_TRUE(scenes::find("Dropdown List"));

    // Each press may close only the topmost thing that is open, so after the first two the scene
    // must still be the film's.
    editor->press(Key::Escape);
    editor->step(2);
    EXPECT_FALSE(scenes::find("Dropdown List"));
    EXPECT_TRUE(shows("Properties"));
    EXPECT_EQ(scenes::loaded_name(), "cinema_1");

    editor->press(Key::Escape);
    editor->step(2);
    EXPECT_FALSE(shows("Properties"));
    EXPECT_TRUE(shows("Text1"));
    EXPECT_EQ(scenes::loaded_name(), "cinema_1");

    editor->press(Key::Escape);
    EXPECT_TRUE(reaches("home_grid_editor"));
}

TEST_F(Timeline, AVideoWhoseFileTellsNoLengthIsAsLongAsItPlays) {
    pause_at(0.25f);
    // Cleared after the film has opened and before the marker is made, so the row has to take its
    // length from the player. With the file's 0 the slider would have no range.
    PelloraMedia::active_media->file->duration = 0;
    editor->click("on_timeline_text_add");
    ASSERT_TRUE(comes_to_show("Text1"));
    EXPECT_NEAR(scenes::find("marker_control_slider_end")->get<Slider>()->max_value, video().duration(), 1);
    EXPECT_TRUE(shows("2.0 – 8.0 s"));
}

TEST_F(Timeline, ALateReplyLeavesANewerEditAlone) {
    editor->click("on_timeline_text_add");
    ASSERT_TRUE(comes_to_show("Text1"));
    editor->click("marker_control_button_edit");
    editor->step(2);

    // The console keeps its answer to the first letter until the second letter has been typed.
    std::mutex mutex;
    // The console answers on another thread than the test's, so the held answer does not stop the
    // editor; the mutex guards the flag that both threads use.
    std::condition_variable changed;
    bool typed = false;
    console.on("/api/object_sync", [&](const Received& request) {
        Json record = Json::parse(request.field("json_object"));
        // Only the sync with the first letter is held back; the one with "ab" is answered straight
        // away and so overtakes it.
        if (record["text"] == "a") {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return typed; });
            // Marks the held answer, so that the test can tell when it has arrived.
            record["label"] = "late";
        }
        return Reply{record.dump()};
    });
    const std::size_t sent = console.requests("/api/object_sync").size();
    editor->click("ui_input_field");
    editor->type("a");
    // The first letter must be on its way before the second is typed, or there would be no older
    // answer to come late.
    ASSERT_TRUE(editor->run_until([&] { return console.requests("/api/object_sync").size() > sent; }));
    editor->type("b");
    {
        // Changed under the lock, so that the waiting thread cannot miss it between testing the
        // flag and going to sleep.
        const std::lock_guard lock(mutex);
        typed = true;
    }
    changed.notify_all();
    // The answer is taken in, as its label shows, but its text "a" must not replace the newer
    // "ab".
    ASSERT_TRUE(editor->run_until([] { return hotspot().label == "late"; }));
    EXPECT_EQ(hotspot().text, "ab");
}

TEST_F(Timeline, AVoiceIsRecordedUploadedAndPlacedWhereItBegan) {
    connect_microphone();
    pause_at(0.25f);
    record();
    ASSERT_TRUE(comes_to_show("Voice1"));
    EXPECT_FALSE(video().muted);

    // Opened again, so that the marker checked below is the one that was stored.
    reopen();
    ASSERT_TRUE(hotspot().audio);
    const auto uploads = console.objects(concat(StandInConsole::bucket, "/", hotspot().audio->contents_key));
    ASSERT_EQ(uploads.size(), 1u);
    const auto voice = *AudioClip::decode(uploads.begin()->second);
    EXPECT_EQ(voice->channels(), 1);
    EXPECT_EQ(voice->sample_rate(), 44100);
    // Silence would stay near zero, so a high peak shows that the tone was really heard.
    EXPECT_GT(std::ranges::max(voice->samples()), 10'000);
    EXPECT_NEAR(hotspot().play_start, 2000, 100);
    // The marker lasts as long as the sound: a voice of 0.6 seconds gives 600 ms.
    EXPECT_NEAR(hotspot().play_end - hotspot().play_start, voice->length() * 1000, 1);
}

TEST_F(Timeline, AVoiceStillOnItsWayWhenTheAuthorLeavesIsPlacedAllTheSame) {
    connect_microphone();
    // Stalled before the recording completes, so the upload is still unfinished when the author
    // leaves.
    console.set_fault("/storage", Fault::Stall);
    record();
    editor->press(Key::Escape);
    ASSERT_TRUE(reaches("home_grid_editor"));

    console.set_fault("/storage", Fault::None);
    // Waited for in the project list: the upload has to finish and place its marker without the
    // timeline being open.
    ASSERT_TRUE(editor->run_until([] { return !DataManager::get_instance().hotspots.empty(); }));
    EXPECT_TRUE(hotspot().audio);
    open_project();
    EXPECT_TRUE(comes_to_show("Voice1"));
}

TEST_F(Timeline, WhatCannotBeStoredIsToldAndTheRecordingKept) {
    connect_microphone();
    console.set_fault("/storage", Fault::Fail);
    // Muted beforehand, so that restoring the earlier state can be told from simply switching the
    // sound on.
    video().muted = true;
    record();
    EXPECT_TRUE(video().muted) << "the author had muted the video before";
    ASSERT_TRUE(comes_to_show("recording is kept"));
    EXPECT_EQ(timeline().state(), State::Idle);
    EXPECT_TRUE(std::ranges::any_of(std::filesystem::directory_iterator(editor->data_folder()),
                                    [](const auto& file) { return file.path().extension() == ".wav"; }));

    // A text needs no upload, so it takes a failing sync to keep it from being stored.
    console.set_fault("/api/object_sync", Fault::Fail);
    editor->click("on_timeline_text_add");
    ASSERT_TRUE(comes_to_show("text marker could not be stored"));
    EXPECT_EQ(timeline().state(), State::Idle);
    // Neither the voice nor the text may leave a marker in memory that the console does not have.
    EXPECT_THAT(DataManager::get_instance().hotspots, testing::IsEmpty());
}

/// A film whose welcome text is also in French.
class TranslatedTimeline : public Timeline {
protected:
    // The fraction in play_end and the rgba() colour are there to be compared: a sync that rewrote
    // the colour would show up as a changed field.
    void add_to(TestProject& project) override {
        project.marker("hotspots", "welcome", "Film", {50, 50},
                       {{"label", "Welcome"},
                        {"text", "Welcome to the film"},
                        {"marker_type", "text"},
                        {"use_play_start", true},
                        {"play_start", 500},
                        {"use_play_end", true},
                        {"play_end", 6000.5},
                        {"background_color", "rgba(0,0,0,0.6)"}});
        // The French words are records of their own; the marker's record keeps the English ones
        // whichever language is chosen.
        project.add("translations",
                    {{"hotspot", "welcome"}, {"key", "label"}, {"language", "fr"}, {"text", "Bienvenue"}});
        project.add("translations",
                    {{"hotspot", "welcome"}, {"key", "text"}, {"language", "fr"}, {"text", "Bienvenue dans le film"}});
    }
    void open() override { open_project("Test project", "English"); }
};

TEST_F(TranslatedTimeline, DraggingTheKnobsInEitherLanguageChangesOnlyTheTiming) {
    // What dragging a knob may write. Every other field has to come back as it was, label and text
    // above all.
    const std::set<std::string> timing = {"use_show_start", "use_play_start", "use_show_end",
                                          "use_play_end",   "show_start",     "play_start",
                                          "show_end",       "play_end",       "hide_close_button"};
    const Json original = in_console("hotspots", "welcome");
    for (const auto& [language, label, text, start] : {std::tuple{"fr", "Bienvenue", "Bienvenue dans le film", 0.125f},
                                                       {"en", "Welcome", "Welcome to the film", 0.25f}}) {
        SCOPED_TRACE(language);
        choose_language(language);
        ASSERT_TRUE(comes_to_show("Text1"));
        const Json before = in_console("hotspots", "welcome");
        const std::size_t sent = syncs();
        // The end slider sets the length: in French 0.25 gives 2000 from a start at 1000, in
        // English 0.5 gives 4000 from 2000.
        slide("marker_control_slider_end", 2 * start);
        slide("marker_control_slider_start", start);
        // One sync for each knob; reading the console after the first would show a state halfway.
        answered(sent, 2);
        // The first comparison finds what this language's drags changed, the second what has built
        // up since the beginning.
        expect_only_changed(before, in_console("hotspots", "welcome"), timing);
        expect_only_changed(original, in_console("hotspots", "welcome"), timing);
        EXPECT_NEAR(in_console("hotspots", "welcome").value("play_start", 0.0), start * 8000, 60);
        // In memory the marker carries the words of the chosen language, while the console's
        // record was just found to keep its own.
        EXPECT_EQ(hotspot().label, label);
        EXPECT_EQ(hotspot().text, text);
    }
    // Going through both languages once more shows that the drags overwrote neither the
    // translation nor the text it was made from.
    choose_language("fr");
    EXPECT_EQ(hotspot().label, "Bienvenue");
    choose_language("en");
    EXPECT_EQ(hotspot().text, "Welcome to the film");
}

}  // namespace
}  // namespace pellora
