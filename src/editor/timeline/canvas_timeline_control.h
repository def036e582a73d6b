#pragma once

#include "engine/audio/microphone.h"
#include "screens/canvas/canvas_base.h"

namespace pellora {

class PelloraBase3d;
class PelloraFile;
class PelloraHotspot;
class PelloraMedia;
class audio_visualizer;

/// The author's view of a video scene: its position, its hotspots with their time windows and properties, and the
/// means to add a text or a recorded voice. Times are milliseconds of the video.
class canvas_timeline_control final : public canvas_base {
public:
    enum class State { Idle, Recording, Storing };

    static constexpr float row_height = 36;
    static constexpr int max_recording_seconds = 300;

    /// Runs from 0 to 1.
    Handle<Slider> player_control_slider;
    Handle<Text> time_text;
    Handle<SceneObject> on_player_control_play_gameobject, on_player_control_pause_gameobject;
    Handle<SceneObject> marker_scroll_view, marker_scroll_content;
    /// Stands in the marker list while the scene has no markers.
    Handle<SceneObject> marker_list_empty;
    Handle<SceneObject> marker_property_view, marker_property_content;
    /// Stands in the property rows while the marker's kind has none.
    Handle<SceneObject> marker_property_empty;
    Handle<SceneObject> on_timeline_text_add_gameobject, on_timeline_audio_add_gameobject;
    /// The control that ends a recording, and the busy sign.
    Handle<SceneObject> on_timeline_audio_complete_gameobject, on_timeline_audio_sync_gameobject;
    Handle<SceneObject> audio_visualizer_gameobject;
    Handle<audio_visualizer> audio_visualizer_instance;
    /// Holds a label for what went wrong.
    Handle<SceneObject> notice;
    /// How far the timeline reaches up from the bottom of the view, in canvas units; the subtitle is lifted above it.
    float occupied_height = 0;

    void on_start() override;
    void on_update() override;
    void on_late_update() override;
    void on_destroy() override;

    State state() const { return state_; }
    /// Shows the marker's property rows in place of the marker list.
    void on_property_edit(PelloraBase3d& marker);
    void on_property_close();
    /// Sends an edited marker to the console, and tells the author when that fails.
    void store_edit(PelloraBase3d& marker);
    /// Shows `problem` on the band at the top for a few seconds.
    void tell(const std::string& problem);

private:
    void init_events();
    void refresh_ui();
    void build_marker_list();
    void build_property_rows();
    void update_creation_controls();
    void make_room();

    void on_text_add();
    void on_audio_add();
    void on_audio_complete();
    void stop_microphone();
    /// A voice on its way to the console. It is placed in the scene it was recorded in even when the author has left
    /// this screen meanwhile; the screen, while it is still up, hears how it went.
    struct Recording {
        Handle<canvas_timeline_control> screen;
        Handle<PelloraMedia> scene;
        std::string project, path;
        float start, end;

        void not_stored() const;
    };
    static void store_voice(const Recording& recording);
    static void add_voice(const Recording& recording, PelloraFile& file);
    void on_marker_stored(PelloraHotspot& hotspot);
    void on_not_stored(const std::string& problem);

    State state_ = State::Idle;
    /// The scene that the marker list was built for, and the one that is being recorded for.
    Handle<PelloraMedia> listed_scene_, recorded_scene_;
    /// Set while its property rows are shown.
    Handle<PelloraBase3d> active_marker_;
    /// Rows in the marker list.
    int marker_count_ = 0;
    std::shared_ptr<Microphone> microphone_;
    float audio_record_started_at_ = 0;
    std::function<void()> restore_sound_;
    int told_at_ = 0;
    /// The subtitle, while it is lifted, and where it stood before and how wide it was.
    Handle<RectTransform> lifted_subtitle_;
    Vec2 subtitle_place_, subtitle_size_;
};

}  // namespace pellora
