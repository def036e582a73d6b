#include "engine/input/simulated_phone.h"

#include <utility>

#include "engine/base/time.h"
#include "engine/input/input.h"

namespace engine {
namespace {

/// The same rotation in axes whose z points the other way.
Quat mirrored(Quat rotation) {
    return {rotation.w, -rotation.x, -rotation.y, rotation.z};
}

/// Along the axis, and as long as the angle in radians.
Vec3 rotation_vector(Quat turn) {
    if (turn.w < 0) turn = -turn;
    const Vec3 half_sine{turn.x, turn.y, turn.z};
    const float length = glm::length(half_sine);
    return length > 0 ? half_sine * (2 * std::atan2(length, turn.w) / length) : Vec3();
}

}  // namespace

SimulatedPhone::SimulatedPhone() {
    input::pin_pointer_to_centre(true);
}

SimulatedPhone::~SimulatedPhone() {
    input::pin_pointer_to_centre(false);
}

// A sample is of the moment at which this frame's turn begins: the pose then, and the rate that leads to the next.
MotionSample SimulatedPhone::read() {
    head.update();
    const Quat before = std::exchange(pose_, mirrored(head.rotation()));
    const bool turned = before != pose_ && time::delta() > 0;
    const Vec3 rate = turned ? rotation_vector(glm::inverse(before) * pose_) / time::delta() : Vec3();
    return {glm::inverse(before) * -axis::up, rate, rate, attitude_of(before)};
}

}  // namespace engine
