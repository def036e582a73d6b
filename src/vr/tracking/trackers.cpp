#include "vr/tracking/trackers.h"

#include "core/settings.h"
#include "core/utils/time_utils.h"
#include "engine/input/simulated_phone.h"
#include "vr/tracking/orientation_ekf.h"

namespace pellora {
namespace {

/// How far beyond the next frame the tracker looks.
constexpr float prediction_seconds = 1.0f / 30;
/// A frame that took longer says nothing about the next.
constexpr int longest_frame_milliseconds = 100;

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
    const MotionSample& sample = motion_sensors().sample();
    orientation_ekf_->update(now, sample.acceleration,
                             use_unbiased_rotation ? sample.rotation_rate_unbiased : sample.rotation_rate);

    int frame = now - std::exchange(last_time_, now).value_or(now);
    if (frame < 0 || frame > longest_frame_milliseconds) frame = 0;
    const Mat4 predicted =
        orientation_ekf_->getPredictedGLMatrix(static_cast<float>(frame) / 1000 + prediction_seconds);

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
