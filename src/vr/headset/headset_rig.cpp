/*
 * Puts the runtime's poses on the head and hands, gives each eye camera its half of the window,
 * and turns changes in the runtime's state into events. Both eyes copy the centre camera before
 * culling, so settings are changed there.
 */
#include "vr/headset/headset_rig.h"

#include "engine/base/time.h"

namespace pellora {
namespace {

constexpr Rect whole_window{0, 0, 1, 1}, left_half{0, 0, 0.5f, 1}, right_half{0.5f, 0, 0.5f, 1};

}  // namespace

void HeadsetTracking::apply() {
    // The stamp is taken only when there is a camera, so a call without one does not use up the
    // frame.
    if (!camera || std::exchange(applied_frame_, time::frame()) == time::frame()) return;
    HeadsetRuntime& runtime = HeadsetRuntime::get_instance();
    runtime.track(*camera);
    camera->object().set_local_rotation(runtime.head_rotation());

    for (const Hand& hand : hands) {
        const HeadsetRuntime::HandState state = runtime.hand(hand.side);
        hand.anchor->set_local_position(state.position);
        hand.anchor->set_local_rotation(state.rotation);
        hand.aim->set_local_position(axis::forward * state.range);
    }
}

// The camera between the eyes stops drawing, but still answers for the view: it keeps the left eye's rectangle.
void HeadsetEye::live_changed(bool live) {
    if (!centre_) return;
    centre_->set_enabled(!live);
    centre_->viewport = live ? left_half : whole_window;
}

void HeadsetEye::pre_cull() {
    if (!centre_) return;
    auto& camera = object().get_or_add<Camera>();
    camera.copy_settings(*centre_);
    camera.viewport = eye_ == VRUtils::VREye::Left ? left_half : right_half;
    // The mask has just been copied from the centre camera, so eye_mask does not work on its own
    // earlier result.
    camera.culling_mask = VRUtils::eye_mask(camera.culling_mask, eye_);
    VRUtils::set_shader_eye(eye_);
}

void HeadsetManager::update() {
    const HeadsetRuntime& runtime = HeadsetRuntime::get_instance();
    // exchange returns the old value while mounted_ already holds the new one, which picks the
    // event. It starts as true, so a headset worn from the outset raises nothing.
    if (std::exchange(mounted_, runtime.is_mounted()) != runtime.is_mounted()) mounted_ ? on_mounted() : on_unmounted();
    if (std::exchange(focused_, runtime.has_focus()) != runtime.has_focus()) {
        focused_ ? on_focus_acquired() : on_focus_lost();
    }
}

void PhoneVrViewer::late_update() {
    if (eyes) eyes->set_active(vr_mode_enabled);
    if (!vr_mode_enabled) VRUtils::set_shader_eye(VRUtils::VREye::Left);
}

}  // namespace pellora
