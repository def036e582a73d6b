/*
 * Reads the machine's gyroscope and accelerometer through SDL and joins them into an attitude.
 * `sample` calls `read` at the first request in a frame and then repeats the stored result; this
 * matters because each `read` with working sensors advances the pose by the frame's time step.
 */
#include "engine/input/motion_sensors.h"

#include <SDL.h>

#include <utility>

#include "engine/base/time.h"

namespace engine {
namespace {

/// The share of the attitude's tilt that gravity takes away in a second.
constexpr float levelling_rate = 1;

using Sensor = std::unique_ptr<SDL_Sensor, decltype(&SDL_SensorClose)>;

Sensor open_sensor(SDL_SensorType type) {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == type) return {SDL_SensorOpen(i), SDL_SensorClose};
    }
    return {nullptr, SDL_SensorClose};
}

Vec3 read_sensor(const Sensor& sensor) {
    Vec3 values;
    SDL_SensorGetData(sensor.get(), &values.x, 3);
    return values;
}

class SystemSensors final : public MotionSensors {
public:
    bool has_gyroscope() const override { return gyroscope_ && accelerometer_; }

protected:
    MotionSample read() override {
        if (!has_gyroscope()) return {.attitude = attitude_of(pose_)};

        SDL_SensorUpdate();
        // At rest SDL reports the push away from the ground in metres per second squared, so the
        // sign is turned and the unit divided out.
        const Vec3 gravity = -read_sensor(accelerometer_) / SDL_STANDARD_GRAVITY;
        const Vec3 rate = read_sensor(gyroscope_);
        // The platform gives no attitude, so the rates are added up, and gravity keeps the sum level.
        const Vec3 tilt = glm::cross(normalized(gravity), glm::inverse(pose_) * -axis::up);
        // `tilt` is as long as the sine of the angle between measured and expected down: 0.1
        // radians off adds about 0.1 radians per second. Turning about the vertical leaves gravity
        // unchanged, so heading errors are not corrected.
        const Vec3 turn = (rate + tilt * levelling_rate) * time::delta();
        // The turn is multiplied on the right because the rates are in the device's own axes.
        // Normalizing stops rounding errors from piling up.
        pose_ = glm::normalize(pose_ * glm::angleAxis(glm::length(turn), normalized(turn)));
        return {gravity, rate, rate, attitude_of(pose_)};
    }

private:
    struct Subsystem {
        Subsystem() { SDL_InitSubSystem(SDL_INIT_SENSOR); }
        ~Subsystem() { SDL_QuitSubSystem(SDL_INIT_SENSOR); }
    } subsystem_;
    // These come after `subsystem_`, so they open once SDL's sensors are up and close before they
    // are shut down.
    Sensor gyroscope_ = open_sensor(SDL_SENSOR_GYRO), accelerometer_ = open_sensor(SDL_SENSOR_ACCEL);
    Quat pose_;
};

}  // namespace

std::unique_ptr<MotionSensors> MotionSensors::system() {
    return std::make_unique<SystemSensors>();
}

const MotionSample& MotionSensors::sample() {
    if (std::exchange(sampled_frame_, time::frame()) != time::frame()) sample_ = read();
    return sample_;
}

Quat MotionSensors::attitude_of(Quat pose) {
    return glm::inverse(euler(-90, 90, 0)) * pose;
}

}  // namespace engine
