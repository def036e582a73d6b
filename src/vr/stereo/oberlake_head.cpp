/*
 * Turns the head at most once in a frame, whichever of `Gaze`, `update` and `late_update` asks
 * first.
 */
#include "vr/stereo/oberlake_head.h"

#include "core/core.h"
#include "engine/base/time.h"
#include "vr/stereo/oberlake.h"

namespace pellora {

Ray OberlakeHead::Gaze() {
    UpdateHead();
    return {object().position(), object().forward()};
}

void OberlakeHead::update() {
    if (updateEarly) UpdateHead();
}

void OberlakeHead::UpdateHead() {
    // Marks the frame before the checks below, so a call that returns early there isn't repeated
    // until the next frame.
    if (std::exchange(updated_frame_, time::frame()) == time::frame()) return;
    const Core& core = Core::get_instance();
    Oberlake* sdk = Oberlake::SDK();
    if (!sdk || !core.gyro) return;

    Quat tracked = target ? target->rotation() : Quat();
    // Drops only the tracker's roll.
    if (core.gyro_roll_killer) {
        const Vec3 angles = euler_angles(tracked);
        tracked = euler(angles.x, angles.y, 0);
    }
    sdk->UpdateState();
    object().set_local_rotation(sdk->HeadRotation * tracked);
}

}  // namespace pellora
