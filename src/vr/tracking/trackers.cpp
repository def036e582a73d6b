#include "vr/tracking/trackers.h"

#include "core/settings.h"
#include "core/utils/time_utils.h"
#include "engine/input/simulated_phone.h"
#include "vr/tracking/orientation_ekf.h"

namespace pellora {
namespace {

/// How far beyond the next frame the tracker looks.
constexpr float prediction_seconds = 1.0f / 30;
constexpr int longest_step = OrientationEKF::longest_step_milliseconds;
/// A reading says nothing about a frame that took longer.
constexpr int stall_milliseconds = 300;

struct ChosenSensors {
    std::unique_ptr<MotionSensors> sensors;
};

}  // namespace

MotionSensors& motion_sensors() {
    auto& sensors = singleton<ChosenSensors>().sensors;
    if (!sensors) {
        const bool simulated = Settings::get_instance().motion_sensors == "mouse";
        sensors = simulated ? std::make_unique<SimulatedPhone>() : MotionSensors::system();
    }
    return *sensors;
}

void set_motion_sensors(std::unique_ptr<MotionSensors> sensors) {
    singleton<ChosenSensors>().sensors = std::move(sensors);
}

OberlakeEKFTracker::OberlakeEKFTracker() : orientation_ekf_(std::make_unique<OrientationEKF>()) {}

OberlakeEKFTracker::~OberlakeEKFTracker() = default;

void OberlakeEKFTracker::start_tracking() {
    sensor_to_display_ = glm::mat4_cast(euler(0, 0, -screen_rotation));
    ekf_to_tracker_ = glm::mat4_cast(euler(-90, 0, screen_rotation));
    reset();
}

void OberlakeEKFTracker::reset() {
    orientation_ekf_->reset();
}

void OberlakeEKFTracker::update_tracking() {
    if (!motion_sensors().has_gyroscope()) return;

    const int now = TimeUtils::now_in_milliseconds();
    int frame = now - std::exchange(last_time_, now).value_or(now);
    if (frame < 0 || frame > stall_milliseconds) frame = 0;

    // The filter distrusts long steps, so a slow frame reaches it as several and none of its turn is lost.
    const MotionSample& sample = motion_sensors().sample();
    const Vec3 rate = use_unbiased_rotation ? sample.rotation_rate_unbiased : sample.rotation_rate;
    int stamp = now - (frame - 1) / longest_step * longest_step;
    orientation_ekf_->update(stamp, sample.acceleration, rate);
    while (stamp < now) orientation_ekf_->processGyro(rate, stamp += longest_step);

    const float horizon = static_cast<float>(std::min(frame, longest_step)) / 1000 + prediction_seconds;
    const Mat4 predicted = orientation_ekf_->getPredictedGLMatrix(horizon);
    const Mat4 head_view = sensor_to_display_ * predicted * ekf_to_tracker_;
    const Vec3 angles = euler_angles(glm::quat_cast(glm::transpose(head_view)));
    object().set_local_rotation(euler(x_direction * angles.x, y_direction * angles.y, z_direction * angles.z));
}

void OberlakeGyroCamera::update() {
    if (!motion_sensors().has_gyroscope()) return;

    if (SceneObject* parent = object().parent()) parent->set_local_rotation(euler(x, y, z));
    const Vec3 angles = euler_angles(motion_sensors().sample().attitude);
    object().set_local_rotation(euler(x_direction * angles.x, y_direction * angles.y, z_direction * angles.z));
}

}  // namespace pellora
