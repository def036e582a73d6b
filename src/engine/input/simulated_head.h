#pragma once

#include "engine/base/math.h"

namespace engine {

/// A head that is turned by dragging with the right mouse button, by the arrow keys, or by a game controller's
/// direction pad. It eases after them, as a neck would.
class SimulatedHead {
public:
    /// Call once in a frame.
    void update();

    /// At once, by degrees to the right and upwards.
    void turn(Vec2 degrees);

    Quat rotation() const { return euler(-angles_.y, angles_.x, 0); }

private:
    void aim(Vec2 degrees);

    Vec2 angles_, wanted_;
};

}  // namespace engine
