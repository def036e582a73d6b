/*
 * Checks head tracking from the rotation maths up: first So3Util, then OrientationEKF fed by hand
 * with times in milliseconds, then the trackers running on scene objects inside a TestEngine. The
 * engine tests get their readings either from Replay, which repeats its next sample until a test
 * changes it, or from the simulated phone, chosen through the settings and driven by injected
 * mouse and key input. The expected angles rest on rates in rad/s and on engine steps of 20 ms.
 */
#include <numbers>
#include <random>

#include "core/settings.h"
#include "engine/base/time.h"
#include "engine/input/simulated_phone.h"
#include "support/allocations.h"
#include "support/test_engine.h"
#include "vr/tracking/orientation_ekf.h"
#include "vr/tracking/trackers.h"

namespace pellora {
namespace {

using std::numbers::pi;

const Vec3 upright{0, -1, 0};

/// Sensors that read whatever they are told to.
class Replay final : public MotionSensors {
public:
    // Ownership goes to the engine, so the object is fetched back by reference. The cast holds
    // because a Replay was installed just before.
    static Replay& install() {
        set_motion_sensors(std::make_unique<Replay>());
        return static_cast<Replay&>(motion_sensors());
    }

    bool has_gyroscope() const override { return true; }
    MotionSample next;

private:
    MotionSample read() override { return next; }
};

SceneObject& tracked_head() {
    return SceneObject::create("Head").add<OberlakeEKFTracker>().object();
}

TEST(Rotations, TheLogarithmUndoesTheExponentialAtEveryAngle) {
    // The axes must have length one, as the last does by 4 + 36 + 9 = 49, so that axis * angle is
    // exactly as long as the angle.
    for (const Vector3d& axis : {Vector3d(0, 0, 1), Vector3d(-0.8, 0.6, 0), Vector3d(2, -6, 3) / 7.0}) {
        // Stops just short of pi, where an axis and its opposite give the same rotation and the
        // logarithm has no single answer.
        for (const double angle : {0.0, 1e-5, 5e-4, 0.5, 1.5, 2.8, pi - 1e-6}) {
            const Matrix3x3d rotation = So3Util::sO3FromMu(axis * angle);
            const Vector3d point{1, 2, 3};
            EXPECT_LT(glm::distance(rotation * point, glm::angleAxis(angle, axis) * point), 1e-9) << angle;
            EXPECT_LT(glm::distance(So3Util::muFromSO3(rotation), axis * angle), 1e-9) << angle;
        }
    }
}

TEST(Rotations, OneDirectionTurnsOntoAnotherEvenWhenTheyAreInLine) {
    const Vector3d from{0, 0, 9.81};
    // The last two targets lie along and against the start, where the cross product is zero and
    // yields no axis.
    for (const Vector3d& to : {Vector3d(1, 2, 3), Vector3d(0, 0, 2), Vector3d(0, 0, -1)}) {
        const Matrix3x3d rotation = So3Util::sO3FromTwoVec(from, to);
        EXPECT_LT(glm::distance(rotation * glm::normalize(from), glm::normalize(to)), 1e-12);
        // A determinant of -1 would be a reflection, which can also carry one direction onto the
        // other.
        EXPECT_NEAR(glm::determinant(rotation), 1, 1e-12);
    }
    EXPECT_EQ(So3Util::sO3FromTwoVec(from, {}), Matrix3x3d(1));
}

TEST(OrientationFilter, AFaultyTimeStepCountsAsAUsualOne) {
    struct Case {
        int usual_steps, step;
        double seconds;
    };
    // A first step of 40 ms counts in full. A step of 41 ms is replaced: by 10 ms after ten usual
    // steps, by the usual 20 ms after eleven. The same holds for a minute's gap and for a clock
    // that falls back to 220.
    for (const auto [usual_steps, step, seconds] :
         {Case{0, 40, 0.04}, {10, 41, 0.01}, {11, 41, 0.02}, {11, 60'000, 0.02}, {11, -999'999'000, 0.02}}) {
        OrientationEKF filter;
        int now = 999'999'000;
        filter.update(now, upright, {});
        for (int i = 0; i < usual_steps; ++i) filter.update(now += 20, upright, {});
        filter.setHeadingDegrees(100);

        // At 1 rad/s the heading changes by as many radians as the step counts seconds, so 0.02 s
        // gives 1.15 degrees.
        filter.update(now + step, upright, {0, 1, 0});
        EXPECT_NEAR(std::abs(filter.getHeadingDegrees() - 100), glm::degrees(seconds), 1e-3) << step;
    }
}

TEST(OrientationFilter, AnEmptyReadingChangesNothing) {
    OrientationEKF filter;
    filter.processAcc({0.3f, -0.9f, 0.1f});
    const Matrix3x3d before = filter.getRotationMatrix();
    filter.processAcc({});
    EXPECT_EQ(filter.getRotationMatrix(), before);
}

TEST(OrientationFilter, AStepAllocatesNothing) {
    OrientationEKF filter;
    int now = 1000;
    // The first update comes before the count starts, so whatever it allocates is left out.
    filter.update(now, upright, {});
    double checksum = 0;
    const std::int64_t before = allocations_on_this_thread();
    for (int i = 0; i < 100; ++i) {
        filter.update(now += 16, upright + Vec3(0.01f * (i % 3), 0, 0), {0.2f, 0.5f, -0.1f});
        checksum += filter.getPredictedGLMatrix(0.05)[0][0];
    }
    EXPECT_EQ(allocations_on_this_thread() - before, 0);
    EXPECT_TRUE(std::isfinite(checksum));

    // The count itself works.
    auto* held = new std::vector<int>(3);
    // One allocation is the vector object, the other its three elements.
    EXPECT_EQ(allocations_on_this_thread() - before, 2);
    delete held;
}

TEST(HeadTracking, AQuarterTurnToTheLeftEndsThereAndLevel) {
    TestEngine engine;
    Replay& sensors = Replay::install();
    SceneObject& head = tracked_head();
    engine.step(5);
    EXPECT_THAT(head.forward(), IsNear(axis::forward));

    sensors.next.rotation_rate = {0, pi / 2, 0};
    engine.run_for(1s);
    sensors.next.rotation_rate = {};
    engine.step();
    EXPECT_THAT(head.forward(), IsNear(-axis::right));
    EXPECT_THAT(head.up(), IsNear(axis::up));

    head.get<OberlakeEKFTracker>()->reset();
    engine.step();
    EXPECT_THAT(head.forward(), IsNear(axis::forward));
}

TEST(HeadTracking, NoiseAndBiasLeaveTheHorizonLevel) {
    TestEngine engine;
    Replay& sensors = Replay::install();
    SceneObject& head = tracked_head();
    std::mt19937 generator(7);
    std::normal_distribution<float> normal;
    // Braces fix the order of the three draws from left to right, so the seed gives the same noise
    // on each run.
    const auto noise = [&](float sigma) {
        return sigma * Vec3{normal(generator), normal(generator), normal(generator)};
    };

    // Left alone, this bias would tilt the view by 32 degrees.
    const Vec3 bias{0.01f, 0.01f, -0.01f};
    float worst = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        sensors.next = {upright + noise(0.01f), bias + noise(0.01f)};
        engine.step();
        if (frame > 20) worst = std::max(worst, angle_between(head.up(), axis::up));
    }
    EXPECT_LT(worst, 2);
}

TEST(HeadTracking, AStallOrAClockSetBackDoesNotThrowTheView) {
    TestEngine engine;
    Replay::install().next.rotation_rate = {0, 1, 0};
    SceneObject& head = tracked_head();
    // More than ten steps, so the filter already knows its usual step when the clock jumps.
    engine.step(20);
    for (const int jump : {2'000, -4'000}) {
        const Vec3 before = head.forward();
        time::set_utc_milliseconds(time::utc_milliseconds() + jump);
        engine.step();
        // Taking the 2 s jump at its word would turn the view by 115 degrees, while a usual 20 ms
        // step turns it by 1.15.
        EXPECT_LT(angle_between(head.forward(), before), 3) << jump;
    }
}

TEST(HeadTracking, SlowFramesLoseNothingOfATurn) {
    TestEngine engine;
    Replay& sensors = Replay::install();
    SceneObject& head = tracked_head();
    engine.step();

    sensors.next.rotation_rate = {0, -pi / 2, 0};
    for (int frame = 0; frame < 10; ++frame) {
        // With the step's own 20 ms each frame lasts 0.1 s, so ten make the full second that a
        // quarter turn needs. Such a frame is longer than the gaps a bare filter replaces, yet
        // none of its turn may be lost.
        time::advance(0.08);
        engine.step();
    }
    sensors.next.rotation_rate = {};
    engine.step();
    EXPECT_THAT(head.forward(), IsNear(axis::right));
}

TEST(SimulatedPhone, ItsGravityRateAndAttitudeAgree) {
    TestEngine engine;
    Settings::get_instance().motion_sensors = "mouse";
    MotionSensors& phone = motion_sensors();
    ASSERT_TRUE(phone.screen_size());
    EXPECT_EQ(*phone.screen_size(), Vec2(0.110f, 0.062f)) << "a phone's screen, not the monitor's";
    engine.step();
    EXPECT_EQ(phone.sample().acceleration, upright);
    EXPECT_EQ(phone.sample().rotation_rate, Vec3());

    // Turning to the left and looking up are positive turns about the phone's y and x axes.
    input::inject(input::KeyEvent{Key::Left, true});
    input::inject(input::KeyEvent{Key::Up, true});
    MotionSample last = phone.sample();
    for (int frame = 0; frame < 40; ++frame) {
        engine.step();
        const MotionSample& now = phone.sample();
        // The attitude carries phone axes into a world whose z axis points up, so gravity must
        // come out straight down however the phone is held.
        EXPECT_THAT(now.attitude * now.acceleration, IsNear(Vec3(0, 0, -1))) << frame;
        const Vec3 turn = last.rotation_rate * time::delta();
        // The earlier sample's rate covers the frame that follows it. Multiplying on the right
        // applies the turn about the phone's own axes. In the first frame the rate is zero, and a
        // zero angle leaves the attitude as it was.
        const Quat turned = last.attitude * glm::angleAxis(glm::length(turn), normalized(turn));
        EXPECT_THAT(turned * axis::forward, IsNear(now.attitude * axis::forward, 1e-4f)) << frame;
        EXPECT_THAT(turned * axis::up, IsNear(now.attitude * axis::up, 1e-4f)) << frame;
        last = now;
    }
    EXPECT_GT(last.rotation_rate.y, 0.5f);
    EXPECT_GT(last.rotation_rate.x, 0.5f);
    // Both keys are still held, each turning at 70 degrees a second about its own axis, which
    // makes 99 together.
    EXPECT_NEAR(glm::length(last.rotation_rate), glm::radians(70.0f) * std::sqrt(2.0f), 0.05f) << "not in rad/s";
    EXPECT_GT(last.acceleration.z, 0.5f) << "looking up, the screen faces the ground";
}

TEST(SimulatedPhone, BothTrackersFollowTheMouseAndTheArrowKeys) {
    TestEngine engine;
    Settings::get_instance().motion_sensors = "mouse";
    SceneObject& filtered = tracked_head();
    SceneObject& simple = SceneObject::create("World").add_child("Head").add<OberlakeGyroCamera>().object();
    engine.step(2);
    EXPECT_THAT(motion_sensors().sample().acceleration, IsNear(upright));

    // The picture follows the mouse, so this looks to the right and upwards.
    engine.drag({620, 300}, {20, 100}, 20, MouseButton::Right);
    engine.run_for(1s);
    // The drag covers 600 pixels across and 200 up, at 0.15 degrees a pixel. Yaw is positive to
    // the right here, unlike the phone's rate about y.
    const Quat expected = euler(-30, 90, 0);
    for (const SceneObject* head : {&filtered, &simple}) {
        EXPECT_THAT(head->forward(), IsNear(expected * axis::forward, 0.01f));
        EXPECT_THAT(head->up(), IsNear(expected * axis::up, 0.01f));
    }
    EXPECT_EQ(input::mouse_position(), engine.centre());

    input::inject(input::KeyEvent{Key::Left, true});
    engine.run_for(500ms);
    EXPECT_GT(motion_sensors().sample().rotation_rate.y, 0.5f);
    // From 90 degrees, half a second at no more than 70 degrees a second can take off 35 at most;
    // over 25 are required.
    EXPECT_LT(euler_angles(filtered.rotation()).y, 65);
}

}  // namespace

}  // namespace pellora
