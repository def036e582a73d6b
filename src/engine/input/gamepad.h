#pragma once

#include "engine/base/math.h"

/// The first game controller that is plugged in. Without one, nothing is ever pressed.

namespace engine::gamepad {

enum class Button { B, LeftShoulder, RightShoulder, LeftTrigger, RightTrigger, Left, Right, Up, Down, Count };
enum class Stick { Left, Right };

bool held(Button button);
/// Whether it was not yet held when last asked about in an earlier frame.
bool down(Button button);
/// -1..1 to the right and upwards.
Vec2 stick(Stick stick);

/// The strengths of the slow and the fast motor, 0..1, until the next call.
void rumble(float low, float high);

}  // namespace engine::gamepad
