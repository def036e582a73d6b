#pragma once

#include "core/prelude.h"
#include "engine/render/camera.h"
#include "engine/ui/controls.h"
#include "vr/headset/headset_runtime.h"
#include "vr/vr_utils.h"

// The components through which a scene is seen and touched on a `HeadsetRuntime`.

namespace pellora {

/// Turns a head as the runtime says and moves its hands.
class HeadsetTracking final : public Component {
public:
    /// The camera between the eyes; its object is the head.
    Handle<Camera> camera;
    struct Hand {
        HeadsetRuntime::Hand side;
        /// Beside the head, and below that the point it aims at.
        Handle<SceneObject> anchor, aim;
    };
    std::vector<Hand> hands;

    /// Works once in a frame; call it to have this frame's poses before `update`.
    void apply();

protected:
    void update() override { apply(); }

private:
    std::int64_t applied_frame_ = -1;
};

/// Draws one half of the window with the camera on its object, set up like the camera between the eyes.
class HeadsetEye final : public Component {
public:
    HeadsetEye(VRUtils::VREye eye, Camera& centre) : eye_(eye), centre_(&centre) {}

protected:
    void live_changed(bool live) override;
    void pre_cull() override;

private:
    VRUtils::VREye eye_;
    Handle<Camera> centre_;
};

/// Tells of a standalone headset being put on and taken off. It sits on the head.
class HeadsetManager final : public Component {
public:
    Listeners<> on_mounted, on_unmounted, on_focus_acquired, on_focus_lost;

protected:
    void update() override;

private:
    bool mounted_ = true, focused_ = true;
};

/// The display settings of a phone that runs on the runtime.
class PhoneVrViewer final : public Component {
public:
    /// False shows a single view.
    bool vr_mode_enabled = true;
    /// 0 for none, 2 for the runtime's own. A desktop's window has no lenses to correct for.
    int distortion_correction = 0;
    /// Holds both eyes.
    Handle<SceneObject> eyes;

protected:
    void late_update() override;
};

}  // namespace pellora
