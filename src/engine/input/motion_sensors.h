#pragma once

#include <memory>
#include <optional>

#include "engine/base/math.h"

namespace engine {

/// In the device's right-handed axes: x to the right of the screen, y to its top, z out of it.
struct MotionSample {
    /// Towards the ground when at rest, in units of standard gravity: (0, -1, 0) when the device stands upright.
    Vec3 acceleration{0, -1, 0};
    /// Radians per second, as measured and less the gyroscope's bias.
    Vec3 rotation_rate, rotation_rate_unbiased;
    /// From the device's axes to those of a world with z up, in which it began facing +x.
    Quat attitude;
};

/// A gyroscope and an accelerometer.
class MotionSensors {
public:
    /// The machine's own; most desktops have none.
    static std::unique_ptr<MotionSensors> system();

    virtual ~MotionSensors() = default;

    virtual bool has_gyroscope() const = 0;
    /// In metres, when the sensors stand for another device than the one that shows the window.
    virtual std::optional<Vec2> screen_size() const { return std::nullopt; }

    /// The readings of this frame.
    const MotionSample& sample();

protected:
    /// Called at most once in a frame.
    virtual MotionSample read() = 0;

    /// The attitude of a device that has turned by `pose` since it stood upright.
    static Quat attitude_of(Quat pose);

private:
    MotionSample sample_;
    std::int64_t sampled_frame_ = -1;
};

}  // namespace engine
