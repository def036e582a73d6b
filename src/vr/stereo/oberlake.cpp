/*
 * Keeps the current stereo root and its matrices, and closes each frame in a routine. The first
 * UpdateState call in a frame builds the matrices; end_frames clears that mark and moves the
 * viewer's pending signals to the fields that are read.
 */
#include "vr/stereo/oberlake.h"

#include "engine/host/host.h"
#include "vr/stereo/oberlake_device_info.h"
#include "vr/stereo/oberlake_ui_layer.h"

namespace pellora {

Oberlake* Oberlake::SDK() {
    return sdk_;
}

void Oberlake::init() {
    if (!object().active_self()) return;
    sdk_ = this;
    inOberlake_ = newInOberlake_ = false;
    // A repeated init must not start a second routine: its exchange in the same frame would clear
    // a trigger that the first had just published.
    if (!std::exchange(did_init_, true)) start_routine(end_frames());
}

void Oberlake::UpdateState() {
    if (std::exchange(updated_, true)) return;

    constexpr float half_ipd = NOMINAL_IPD / 2;
    headView = leftEyeView = rightEyeView = Mat4();
    leftEyeView[3][0] = -half_ipd;
    rightEyeView[3][0] = half_ipd;
    HeadRotation = look_rotation(headView[2], headView[1]);

    const Vec2 size = screen::size();
    leftEyeProj = rightEyeProj = perspective(mockFieldOfView, size.x / 2 / size.y, 1, 1000);
    // The shift is the tangent of half the eye distance at zeroParallaxDistance, 0.03 / 0.308 or
    // about 0.097, times the projection's horizontal scale.
    leftEyeProj[2][0] = -half_ipd / zeroParallaxDistance * leftEyeProj[0][0];
    rightEyeProj[2][0] = -leftEyeProj[2][0];
}

Mat4 Oberlake::Projection(Eye eye, bool corrected) const {
    return OberlakeDeviceInfo::get_instance().device_instance.GetProjection(eye, corrected);
}

Routine Oberlake::end_frames() {
    while (true) {
        co_await end_of_frame();
        if (vrModeEnabled) {
            if (!uiLayer_) uiLayer_ = std::make_shared<OberlakeUILayer>();
            uiLayer_->Draw();
        }
        inOberlake_ = newInOberlake_;
        oberlakeTriggered_ = std::exchange(newOberlakeTriggered_, false);
        updated_ = false;
    }
}

}  // namespace pellora
