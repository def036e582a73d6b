#pragma once

#include "vr/tracking/so3_util.h"

namespace pellora {

/// Estimates a phone's orientation with an extended Kalman filter: the gyroscope moves the estimate on, and gravity
/// pulls it level. Nothing corrects the heading. Its world has z towards the ground. It never allocates.
class OrientationEKF {
public:
    static constexpr int longest_step_milliseconds = 40;

    OrientationEKF() { reset(); }

    /// Forgets the orientation; the next sample sets it from gravity alone.
    void reset();

    /// One sample of both sensors, in the device's axes: gravity in any unit, and radians per second.
    void update(int current_time_in_ms, Vec3 acceleration, Vec3 gyro);
    void processAcc(Vec3 acceleration);
    /// A step that goes backwards or is longer than the longest counts as a usual one.
    void processGyro(Vec3 gyro, int sensor_time_in_ms);

    bool isReady() const { return alignedToGravity_; }
    /// From the world's axes to the device's.
    const Matrix3x3d& getRotationMatrix() const { return so3SensorFromWorld_; }
    glm::dmat4 getGLMatrix() const { return glm::dmat4(so3SensorFromWorld_); }
    /// The same once the device has gone on turning for so long.
    glm::dmat4 getPredictedGLMatrix(double secondsAfterLastGyroEvent) const;

    /// From 0 up to 360; 0 while the device lies flat.
    double getHeadingDegrees() const;
    void setHeadingDegrees(double heading);

private:
    /// The turn from gravity as `candidate` expects it to gravity as measured.
    static Vector3d observe(const Matrix3x3d& candidate, const Vector3d& measured);
    /// Trusts the accelerometer less while the device is being shaken.
    Matrix3x3d updateAccelCovariance(double norm);
    float filterGyroTimestep(float seconds);
    void move(const Vector3d& turn);

    Matrix3x3d so3SensorFromWorld_;
    /// The covariance of the estimate.
    Matrix3x3d mP_;
    bool alignedToGravity_ = false;

    std::optional<int> last_sensor_time_in_ms_;
    Vec3 lastGyro_;
    double previousAccelNorm_ = 0, movingAverageAccelNormChange_ = 0;
    float filteredGyroTimestep_ = 0;
    int numGyroTimestepSamples_ = 0;
};

}  // namespace pellora
