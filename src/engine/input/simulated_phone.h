#pragma once

#include "engine/input/motion_sensors.h"
#include "engine/input/simulated_head.h"

namespace engine {

/// A phone in front of a simulated head. While there is one, the pointer rests in the middle of the screen.
class SimulatedPhone final : public MotionSensors {
public:
    SimulatedPhone();
    ~SimulatedPhone() override;

    SimulatedHead head;

    bool has_gyroscope() const override { return true; }
    std::optional<Vec2> screen_size() const override { return Vec2(0.110f, 0.062f); }

protected:
    MotionSample read() override;

private:
    /// In the sensors' right-handed axes.
    Quat pose_;
};

}  // namespace engine
