#pragma once

#include <array>

#include "model/records/base.h"
#include "model/records/base_reader.h"
#include "vr/vr_types.h"

namespace engine {
class VideoPlayer;
}  // namespace engine

namespace pellora {

class PelloraBrovikLocation;
class PelloraSubtitle;
class PelloraTemplateLevel;
class SceneSounds;
class pellora_cinema;
struct VideoOptions;

/// One scene of a project: a picture, a video or 3D content around the viewer. It is the record that the bundle
/// fills and, while it is the active scene, the runtime that the player screen drives.
class PelloraMedia final : public PelloraBase {
public:
    /// The yaw of the scene root that puts the centre of the picture straight ahead.
    static constexpr float front_yaw = 90;

    /// The scene being shown.
    static inline Handle<PelloraMedia> active_media;
    static inline Handle<PelloraMedia> previous_active_media;
    /// A scene asked for from outside; the next frame goes there.
    static inline Handle<PelloraMedia> active_media_remote_control;

    int order = 0;
    std::string user, project;
    /// "image", "video", or anything else for 3D content.
    std::string element = "image";
    std::string thumbnail_path, contents_path;
    bool streaming = false;
    bool use_label = true;
    std::string label;
    std::string vrtype;
    /// Together they give the layout; see `get_vr_type`.
    std::string panoramic = "360", geometry = "default";
    std::string audio_thumbnail_path, audio_contents_path;
    bool audio_streaming = false, audio_spatial = false;
    std::string music_thumbnail_path, music_contents_path;
    bool music_streaming = false;
    bool music_loop = true;
    float music_volume = 1;
    /// The music comes from a point in the scene, and is not shared with the next scene.
    bool music_spatial = false;
    /// The heading at which the scene opens, in degrees.
    float offset_y = 0;
    bool enable_next = true, visibile_in_home = false;
    /// A folder's id.
    std::string folder;
    /// At the end of a video: "videoend" leads to `destination`, "stop" stops, anything else loops.
    std::string transition = "none";
    /// "simple" leads to `destination` after `timeout_duration` milliseconds of scene time.
    std::string timeout = "none";
    float timeout_duration = 10000;
    /// Corrections for the screens: degrees, and texture heights for the offsets.
    float roll = 0, pitch = 0, yaw = 0;
    float right_roll = 0, right_pitch = 0, right_yaw = 0, left_v_offset = 0, right_v_offset = 0;
    std::string behaviour_on_playing_hotspot = "none";
    /// The faces of a cubic scene.
    std::vector<Handle<PelloraFile>> renditions;
    bool video_first_frame_ready = false;
    std::string resolution_video = "best";
    std::string external_path;
    /// Set when this scene is the backdrop of a screen that comes before the viewer.
    Handle<PelloraBranding> template_branding;
    Handle<PelloraTemplateLevel> template_level;
    bool muted = false;
    float volume = 1;
    /// Shows the comfort ground.
    bool sick_relief = false;
    bool teleport_restriction = false;
    std::string question_order = "sequential";
    float question_certified_score = 100;
    std::string question_completed_transition = "home";
    /// A store that is built in place of a picture.
    Handle<PelloraBrovikLocation> location;
    bool special_mode = false;
    /// Covers the back of the view, up to `fill_back_length` degrees from straight behind.
    bool fill_back_enabled = false;
    float fill_back_length = 90;
    Color fill_back_color = Color::black;

    /// Null for pictures, 3D content and the alternative video back-end.
    Handle<VideoPlayer> active_media_player;
    bool in_preloading = false, in_marker_creation = false;

    // The record

    std::string get_class_name() const override { return "media"; }
    void init_cell(int index, SceneObject* grid_parent) override;
    void fill(PelloraBaseReader& reader) const override;
    std::shared_ptr<PelloraBaseReader> create_reader() const override;

    bool is_image() const { return element == "image"; }
    bool is_video() const { return element == "video"; }
    VRUtils::VRType get_vr_type();
    bool is_cubic();
    bool is_stereoscopic();
    bool is_loopable() const { return transition != "stop"; }
    std::string get_contents_path() const;
    void assign_thumbnail(RawImage& target);

    /// The scenes in play, in bundle order: those of the active folder, or all.
    static std::vector<PelloraMedia*> medias();
    static PelloraMedia* get_first();
    /// The first scene follows the last.
    PelloraMedia* get_next() const;
    static bool is_first_scene_shown();

    // Navigation

    /// Starts a viewing at that scene, or at the first.
    static void start(PelloraMedia* override_media = nullptr);
    /// Shows the screens that come before the viewer, if there are any, else starts the viewer.
    void start_process();
    void start_viewer();
    void on_focus_button_pressed(SceneObject* go) override;
    void navigate() { do_navigate(); }
    /// Makes this the active scene: in place while the player screen is up, else by loading that screen.
    void do_navigate();
    static void navigate_remotely(const std::string& media_id);
    /// Leaves the active scene; the next navigation loads the player screen anew.
    static void clear();

    // The runtime, driven by the player screen

    /// Begins a visit. Markers will hang under `parent`.
    void init(SceneObject& parent, bool finder_mode);
    void init_fill(SceneObject& touch_root);
    void on_update(pellora_cinema& cinema);
    /// Ends a visit.
    void destroy() override;
    /// `callback` gets the object that plays the video, and again after each retry with another decoder.
    void assign_video(SceneObject& target, std::function<void(SceneObject&)> callback, bool use_hardware_decoding,
                      bool prefer_software_decoder);
    void assign_mesh(SceneObject& parent);
    void on_loop();
    /// Leads to `destination`, or home, as if a link had been pressed.
    void add_auto_link();
    /// Milliseconds since the last navigation to this scene.
    int get_elapsed_time() const;
    /// In seconds.
    float get_video_time() const;

    // Markers

    /// Hotspots, links, actions, inputs, then meshes. Found again only when a list's length has changed, since a
    /// load makes the scenes anew and between loads the lists only grow; so a frame does not cost more in a larger
    /// project.
    std::vector<PelloraBase3d*> markers() const;
    void on_game_completed() { destroy_markers(); }
    void on_hide_all_markers(const Value& data = {});
    void on_show_all_markers(const Value& data = {});
    /// Loads this scene's pictures ahead of a visit.
    void do_preload(std::function<void()> completed);

private:
    void watch_video(VideoPlayer& player, std::function<void(SceneObject&)> callback, const VideoOptions& options);
    void init_subtitle();
    void update_timeout(int scene_time);
    void check_black_video();
    void update_timed_content(int scene_time);

    void init_markers();
    void on_update_markers(pellora_cinema& cinema);
    void on_update_markers_creation(pellora_cinema& cinema);
    void on_update_markers_idle(pellora_cinema& cinema);
    void destroy_markers();
    void on_start_preload();
    void on_upload_preload_worker();
    void recursive_preload(int index, std::function<void()> completed);

    int media_started_at_ = -1, active_media_player_play_at_ = -1;
    bool incident_reported_ = false, is_timeout_ = false;
    std::shared_ptr<PelloraLink> auto_link_;
    /// Null until the subtitle file has been read.
    std::shared_ptr<PelloraSubtitle> subtitle_;
    Handle<SceneSounds> sounds_;
    Handle<SceneObject> fill_back_object_;
    mutable std::vector<PelloraBase3d*> markers_;
    mutable std::array<std::size_t, 5> marker_list_lengths_{};
    mutable bool markers_found_ = false;
};

class PelloraMediaReader final : public PelloraBaseReader {
public:
    int order = 0;
    std::string user, project;
    std::string element = "image";
    std::string thumbnail_path, contents_path;
    bool use_label = true;
    std::string label, vrtype;
    bool streaming = false;
    std::string geometry = "default", panoramic = "360";
    std::string audio_thumbnail_path, audio_contents_path;
    bool audio_streaming = false;
    std::string music_thumbnail_path, music_contents_path;
    bool music_streaming = false, music_loop = true;
    float music_volume = 1, offset_y = 0;
    bool enable_next = true, visibile_in_home = false;
    std::string folder;
    std::string transition = "none", timeout = "none";
    std::string fill_back_color = "rgba(0,0,0,1)";
    int timeout_duration = 10000;

    void fill(PelloraBase& record) const override;
};

}  // namespace pellora
