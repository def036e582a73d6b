#pragma once

#include "core/screen/parse_base.h"

namespace pellora {

class HeadsetManager;
class Oberlake;
class PhoneVrViewer;

/// Base of the full screens: chooses the head rig for the platform, and takes files handed over by it.
class pellora_base : public parse_base {
public:
    // The rigs, wired by the scene. A screen without `stereo_rig` has no head.
    Handle<Oberlake> stereo_rig;
    /// Carries the `OberlakeHead`, with the stereo controller and the child "hud" below it.
    Handle<SceneObject> stereo_head;
    /// What the head follows in simple and in filtered tracking.
    Handle<SceneObject> gyro_head, ekf_head;
    Handle<SceneObject> headset_rig_object;
    Handle<SceneObject> phone_vr_object, phone_vr_camera_object;
    Handle<SceneObject> pc_vr_core_object, pc_vr_camera_object;
    Handle<SceneObject> qrcode_object, text_no_vrmode_object;

    /// The head in use, chosen by `on_start`.
    Handle<SceneObject> head_object;
    /// Of the rig in use, where it has one.
    Handle<HeadsetManager> headset_rig_manager;
    Handle<PhoneVrViewer> phone_vr_viewer;
    /// False leaves a file that the platform hands over to a later screen.
    bool takes_files = true;
    /// Whether the headset is on the viewer's head.
    bool hdm_mounting = true;
    /// The stamp that `get_current_time` counts from; 0 while that clock is not running.
    int start_time = 0;

    void on_awake() override;
    void on_start() override;
    void on_update() override;
    void on_application_quit() override;

    /// Applies the view options and the head-tracking mode to the phone rig, and starts it.
    void stereo_init();
    /// Recentres the view.
    void stereo_reset();
    void listen_intent();
    static void stop_music();

    void start_current_time();
    void reset_current_time() { start_time = 0; }
    /// Scene time in milliseconds: the position of the player's video, else the time since `start_time`.
    int get_current_time() const;

    /// Without a gyroscope, shows `text_no_vrmode_object`.
    void apply_no_vrmode();
    void update_default_background();

private:
    void choose_rig();
    void use_phone_vr_rig();
    void use_headset_rig();
    void use_pc_rig();
};

}  // namespace pellora
