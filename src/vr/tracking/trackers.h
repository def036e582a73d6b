#pragma once

#include "core/prelude.h"
#include "engine/input/motion_sensors.h"

// What turns the readings of the motion sensors into the rotation of an object, for an `OberlakeHead` to follow.

namespace pellora {

class OrientationEKF;

/// The sensors that the setting "motion_sensors" chooses.
MotionSensors& motion_sensors();
/// Puts others in their place.
void set_motion_sensors(std::unique_ptr<MotionSensors> sensors);

/// Tracks with the orientation filter, and looks a little ahead to make up for the display's delay.
class OberlakeEKFTracker final : public Component {
public:
    OberlakeEKFTracker();
    ~OberlakeEKFTracker() override;

    /// Signs of the three Euler angles, between the sensors' right-handed frame and the scene's.
    float x_direction = -1, y_direction = -1, z_direction = 1;
    bool use_unbiased_rotation = false;
    /// Of the display about its normal, in degrees; read by `start_tracking`.
    float screen_rotation = 0;

    void start_tracking();
    /// Makes the way the viewer faces the way ahead.
    void reset();

protected:
    void start() override { start_tracking(); }
    void update() override { update_tracking(); }

private:
    void update_tracking();

    std::unique_ptr<OrientationEKF> orientation_ekf_;
    Mat4 sensor_to_display_, ekf_to_tracker_;
    std::optional<int> last_time_;
};

/// Tracks with the platform's own attitude. Its object needs a parent, which it turns too.
class OberlakeGyroCamera final : public Component {
public:
    /// The parent's Euler angles, which stand the sensors' world upright.
    float x = 90, y = 270, z = 0;
    float x_direction = -1, y_direction = -1, z_direction = 1;

protected:
    void update() override;
};

}  // namespace pellora
