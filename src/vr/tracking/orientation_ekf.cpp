#include "vr/tracking/orientation_ekf.h"

namespace pellora {
namespace {

using namespace So3Util;

const Vector3d down{0, 0, 9.81};

constexpr double initial_variance = 25, process_noise = 1;
constexpr double MIN_ACCEL_NOISE_SIGMA = 0.75, MAX_ACCEL_NOISE_SIGMA = 7;
/// The change of the acceleration's length, from sample to sample, at which its noise is taken to be greatest.
constexpr double max_accel_norm_change = 0.15;
/// So small that this file must not be built with fast floating-point maths.
constexpr double jacobian_step = 1e-10;

constexpr float longest_timestep = OrientationEKF::longest_step_milliseconds / 1000.0f, fallback_timestep = 0.01f;
constexpr float timestep_smoothing = 0.95f;
/// The average step stands in for a faulty one once it is of more samples than this.
constexpr int timestep_warm_up = 10;

/// Below this, the screen's normal is too steep to give a heading.
constexpr double least_horizontal_part = 0.1;

}  // namespace

void OrientationEKF::reset() {
    last_sensor_time_in_ms_.reset();
    so3SensorFromWorld_ = Matrix3x3d(1);
    mP_ = Matrix3x3d(initial_variance);
    alignedToGravity_ = false;
}

void OrientationEKF::update(int current_time_in_ms, Vec3 acceleration, Vec3 gyro) {
    processAcc(acceleration);
    processGyro(gyro, current_time_in_ms);
}

void OrientationEKF::processAcc(Vec3 acceleration) {
    const Vector3d measured = acceleration;
    const Matrix3x3d noise = updateAccelCovariance(glm::length(measured));
    if (!std::exchange(alignedToGravity_, true)) {
        so3SensorFromWorld_ = sO3FromTwoVec(down, measured);
        return;
    }

    const Vector3d innovation = observe(so3SensorFromWorld_, measured);
    Matrix3x3d jacobian;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3d nudge;
        nudge[axis] = jacobian_step;
        jacobian[axis] = (innovation - observe(sO3FromMu(nudge) * so3SensorFromWorld_, measured)) / jacobian_step;
    }

    const Matrix3x3d cross_covariance = mP_ * glm::transpose(jacobian);
    const Matrix3x3d gain = cross_covariance * glm::inverse(jacobian * cross_covariance + noise);
    mP_ = (Matrix3x3d(1) - gain * jacobian) * mP_;
    move(gain * innovation);
}

void OrientationEKF::processGyro(Vec3 gyro, int sensor_time_in_ms) {
    if (last_sensor_time_in_ms_) {
        const float seconds =
            filterGyroTimestep(static_cast<float>(sensor_time_in_ms - *last_sensor_time_in_ms_) / 1000);
        move(-seconds * gyro);
        mP_ += Matrix3x3d(process_noise * (seconds * seconds));
    }
    last_sensor_time_in_ms_ = sensor_time_in_ms;
    lastGyro_ = gyro;
}

Vector3d OrientationEKF::observe(const Matrix3x3d& candidate, const Vector3d& measured) {
    return muFromSO3(sO3FromTwoVec(candidate * down, measured));
}

Matrix3x3d OrientationEKF::updateAccelCovariance(double norm) {
    movingAverageAccelNormChange_ = (std::abs(norm - previousAccelNorm_) + movingAverageAccelNormChange_) / 2;
    previousAccelNorm_ = norm;

    const double shaking = std::min(movingAverageAccelNormChange_ / max_accel_norm_change, 1.0);
    const double sigma = std::lerp(MIN_ACCEL_NOISE_SIGMA, MAX_ACCEL_NOISE_SIGMA, shaking);
    return Matrix3x3d(sigma * sigma);
}

float OrientationEKF::filterGyroTimestep(float seconds) {
    if (seconds < 0 || seconds > longest_timestep) {
        return numGyroTimestepSamples_ > timestep_warm_up ? filteredGyroTimestep_ : fallback_timestep;
    }
    filteredGyroTimestep_ = std::lerp(seconds, filteredGyroTimestep_, numGyroTimestepSamples_ ? timestep_smoothing : 0);
    if (numGyroTimestepSamples_ <= timestep_warm_up) ++numGyroTimestepSamples_;
    return seconds;
}

void OrientationEKF::move(const Vector3d& turn) {
    const Matrix3x3d motion = sO3FromMu(turn);
    so3SensorFromWorld_ = motion * so3SensorFromWorld_;
    mP_ = motion * mP_ * glm::transpose(motion);
}

glm::dmat4 OrientationEKF::getPredictedGLMatrix(double secondsAfterLastGyroEvent) const {
    return glm::dmat4(sO3FromMu(-secondsAfterLastGyroEvent * Vector3d(lastGyro_)) * so3SensorFromWorld_);
}

double OrientationEKF::getHeadingDegrees() const {
    const double x = so3SensorFromWorld_[0][2], y = so3SensorFromWorld_[1][2];
    if (std::hypot(x, y) < least_horizontal_part) return 0;
    return std::fmod(270 - glm::degrees(std::atan2(y, x)), 360);
}

void OrientationEKF::setHeadingDegrees(double heading) {
    so3SensorFromWorld_ = so3SensorFromWorld_ * sO3FromMu({0, 0, glm::radians(heading - getHeadingDegrees())});
}

}  // namespace pellora
