#pragma once

#include <map>

#include "core/screen/pellora_base.h"
#include "vr/vr_types.h"

namespace engine {
class VideoPlayer;
}  // namespace engine

namespace pellora {

class HeadsetManager;
class MainVideoPlayer;
class MovieTexturePlayer;
class OberlakeHead;
class PelloraMedia;

/// The player screen: shows the active scene around the viewer and drives it every frame.
class pellora_cinema final : public pellora_base {
public:
    static constexpr const char* scene_name = "cinema_1";
    /// How far ahead a canvas in the world usually stands.
    static constexpr float canvas_depth = 300;
    /// The canvas that says what cannot be shown, and the name of its text.
    static constexpr const char* failure_canvas = "canvas_failure";
    static constexpr const char* failure_text_name = "failure_text";
    /// The running player screen.
    static inline Handle<pellora_cinema> active;

    // Wired by the scene; each is the parent of the next.
    /// What a drag turns.
    Handle<SceneObject> root_touch_object;
    /// Holds the markers.
    Handle<SceneObject> root_object;
    /// The last holds the screens.
    Handle<SceneObject> yaw_object, pitch_object, roll_object;
    /// An optional chain for the right eye.
    Handle<SceneObject> right_yaw, right_pitch, right_roll;
    Handle<OberlakeHead> head_component;

    /// The layout that the screens were built for.
    VRUtils::VRType vr_type = VRUtils::VRType::Spherical;
    /// The right one exists only in stereo.
    Handle<SceneObject> screen_left, screen_right;
    /// Null for the alternative video back-end.
    Handle<VideoPlayer> active_media_player;
    /// By name, what was placed for each open canvas: the canvas, or in the world its parent.
    std::map<std::string, Handle<SceneObject>> canvas_instances;
    /// Whether each scene opens straight ahead of the viewer.
    bool require_reset = true;
    bool require_eyetrack = true;
    bool media_assigned = false, media_load_complated = false;

    // The scene

    /// Replaces what is shown by the active scene.
    void apply();
    void clear();
    /// Puts up the scene's next question, or the result after the last one.
    void question_check_next();
    /// False while the scene's picture or first video frame is awaited.
    bool is_media_load_complated() const;
    bool is_media_stalled() const;
    bool is_eyetrack_syncing() const { return is_eyetracking_sync_started_; }

    // The video

    void video_speed_down();
    void video_speed_up();
    void on_ovr_hdm_mounted(const Value& data = {});
    void on_ovr_hdm_unmounted(const Value& data = {});

    // The viewer

    /// The head's heading, without pitch and roll.
    Quat get_y_quaternion() const;
    /// Turns the scene's front to where the viewer looks.
    void reset_head_by_rotate_root();
    /// Takes "user name:API key:project id" from a scanned code and ignores any other text.
    void on_qrcode_changed(const std::string& text);

    // Screens

    /// The screens stay black until their content is visible.
    void apply_black_screens();
    /// Whether stereo comes from two screens on the two eye layers.
    bool is_geometric_stereo() const;

    // Canvases

    /// Opens the template "Prefabs/canvas/" + `canvas_name` in place of any of that name, and returns it; null when
    /// there is no such template. In the world it stands ahead of the viewer, or under `grand_parent`, where it can
    /// take the place of `brother_window`.
    SceneObject* add_canvas(const std::string& canvas_name, bool worldspace, float depth = canvas_depth,
                            float x_offset = 0, float y_offset = 0, SceneObject* grand_parent = nullptr,
                            SceneObject* brother_window = nullptr);
    void remove_canvas(const std::string& canvas_name);
    void clear_canvas();
    void toggle_canvas_video_control();

    void on_start() override;
    void on_update() override;
    void on_target_frame_rate() override;

private:
    void init_events();
    void init_eyetrack();
    void init_headset();
    /// Null unless a standalone headset shows the scene.
    HeadsetManager* headset_rig_manager() const;
    void play();
    void play_without_preparation();
    void log_start();
    void prepare_camera();
    void update_vision();
    void update_zip_progress();

    void assign(PelloraMedia& media);
    void assign_image(PelloraMedia& media);
    void assign_video(PelloraMedia& media);
    /// Plays a video file of the device, which belongs to no scene.
    void play_local_movie();
    void share_video_with_right_eye();
    void on_media_load_complated();
    void update_first_frame();
    void update_eyetrack();
    /// Puts up the failure notice once what is shown has failed for good.
    void update_failure();
    /// What the viewer is told; empty while nothing has failed.
    std::string what_failed() const;
    void on_loop(MovieTexturePlayer& player);
    void on_loop_main_video(MainVideoPlayer& player);
    void do_on_loop_main_video(VideoPlayer& player);
    /// Stops the video, and leads on, as the scene asks; false when the video is to loop instead.
    bool end_video(VideoPlayer& player);

    /// Whether what is shown has a picture for each eye.
    bool is_stereoscopic() const;
    /// Those that exist.
    std::vector<SceneObject*> screens() const;
    void prepare_screens(VRUtils::VRType layout, float left_v_offset = 0, float right_v_offset = 0);
    void orient_screens(const PelloraMedia& media);
    void destroy_screens();
    void apply_stereo_shader();
    /// Whether each eye sees its own screen, or both see the left one.
    void separate_eyes(bool separate);

    void init_canvas(const PelloraMedia& media);
    void offer_video_control();
    void init_timeline();

    /// The heading of the last frame.
    Quat reset_head_rotation_;
    bool is_eyetracking_sync_started_ = false, is_eyetracking_sync_completed_ = false;
    bool is_local_movie_ = false;
    bool failure_shown_ = false;
    bool question_available_ = false;
};

}  // namespace pellora
