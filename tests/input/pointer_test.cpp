/*
 * Drives the pointer reticle, the collider laser and the pointer manager in a bare engine and
 * checks the distances, scales and current pointer that result. The reticle is first called by
 * hand, without a component around it; the later cases add components to scene objects and need an
 * engine step before their state can be read.
 */
#include <cmath>

#include "engine/physics/collider.h"
#include "input/pointer/pointer_behaviours.h"
#include "input/pointer/pointer_input_module.h"
#include "input/pointer/pointer_reticle.h"
#include "support/test_engine.h"

namespace pellora {
namespace {

using testing::HasSubstr;

TEST(Pointer, TheReticleStaysWithinItsDistancesAndItsRingOpensOverWhatCanBeSelected) {
    TestEngine engine;
    PelloraPointerReticle reticle;
    // Refused until PointerTransform is set, as there is nothing yet to measure the distance from.
    EXPECT_FALSE(reticle.SetPointerTarget({0, 0, 5}, true));
    reticle.PointerTransform = &SceneObject::create("Hand");
    // Depths are clamped to 0.45 and 10: 0.2 comes out as 0.45, 3 is kept and 25 becomes 10.
    for (const auto& [depth, distance] : {std::pair(0.2f, 0.45f), {3.0f, 3.0f}, {25.0f, 10.0f}}) {
        EXPECT_TRUE(reticle.SetPointerTarget({0, 0, depth}, true));
        EXPECT_FLOAT_EQ(reticle.ReticleDistanceInMeters, distance);
    }

    // Open to 2 degrees, it closes the gap by the frame time times its speed in each frame.
    const float open = 2 * std::tan(glm::radians(1.0f));
    const float step = std::chrono::duration<float>(TestEngine::frame_time).count() * reticle.ReticleGrowthSpeed;
    engine.step();
    reticle.UpdateDiameters();
    EXPECT_NEAR(reticle.ReticleOuterDiameter, open * step, 1e-5f);
    reticle.UpdateDiameters();
    // What remains of the gap shrinks by the factor 1 - step a frame; with a step of 0.1 the ring
    // would stand at 10% and then 19% of open.
    EXPECT_NEAR(reticle.ReticleOuterDiameter, open * (1 - (1 - step) * (1 - step)), 1e-5f);

    reticle.OnPointerExit();
    EXPECT_EQ(reticle.ReticleDistanceInMeters, PelloraPointerReticle::RETICLE_DISTANCE_MAX);
    EXPECT_EQ(reticle.ReticleOuterAngle, PelloraPointerReticle::RETICLE_MIN_OUTER_ANGLE);
}

TEST(Pointer, TheLaserReachesTheNearestThingAndItsReticleGrowsWithTheDistance) {
    TestEngine engine;
    SceneObject& hand = SceneObject::create("Hand");
    auto& pointer = hand.add<PelloraPointerCollider>();
    pointer.laser_object = &hand.add_child("Laser");
    pointer.reticle_object = &hand.add_child("Reticle");
    SceneObject& wall = SceneObject::create("Wall");
    wall.add<BoxCollider>().size = {10, 10, 1};
    SceneObject& further = SceneObject::create("Further");
    further.add<BoxCollider>().size = {10, 10, 1};
    further.set_position({0, 0, 300});

    for (const auto& [distance, scale] : {std::pair(100.0f, 2.0f), {1.0f, 0.05f}}) {
        // The wall is 1 deep, so its near face lies half a unit before its centre: centred at
        // 100.5, it is hit at 100.
        wall.set_position({0, 0, distance + 0.5f});
        engine.step();
        EXPECT_TRUE(pointer.hit);
        EXPECT_NEAR(pointer.laser_object->local_scale().z, distance, 1e-3f);
        EXPECT_NEAR(pointer.reticle_object->local_scale().x, scale, 1e-4f);
        EXPECT_NEAR(pointer.reticle_object->position().z, distance, 1e-3f);
    }

    // A quarter turn aims past both walls, and laser and reticle must fall back to their resting
    // scale and place instead of keeping the last hit.
    hand.set_rotation(euler(0, 90, 0));
    engine.step();
    EXPECT_FALSE(pointer.hit);
    EXPECT_EQ(pointer.laser_object->local_scale(), Vec3(1));
    EXPECT_EQ(pointer.reticle_object->local_position(), axis::forward);
}

TEST(Pointer, ASecondManagerStandsAsideAndTheReticleBecomesTheScenesPointer) {
    TestEngine engine;
    auto& first = SceneObject::create("Pointers").add<PelloraPointerManager>();
    auto& second = SceneObject::create("More pointers").add<PelloraPointerManager>();
    auto& reticle = SceneObject::create("Reticle").add<PelloraPointerReticleBehaviour>();
    engine.step();
    EXPECT_EQ(PelloraPointerManager::instance.get(), &first);
    EXPECT_FALSE(second.enabled());
    EXPECT_THAT(engine.log(), HasSubstr("More than one PelloraPointerManager instance was found in your scene."));
    EXPECT_EQ(PelloraPointerManager::Pointer(), reticle.pointer.get());
    EXPECT_EQ(reticle.pointer->PointerTransform.get(), &reticle.object());
    // Another that starts takes the place of none.
    const auto another = std::make_shared<PelloraPointerReticle>();
    another->OnStart();
    EXPECT_EQ(PelloraPointerManager::Pointer(), reticle.pointer.get());

    first.object().destroy();
    engine.step();
    // The reticle's object has not been destroyed; the pointer is reported through the manager and
    // goes with it.
    EXPECT_EQ(PelloraPointerManager::Pointer(), nullptr);
}

}  // namespace
}  // namespace pellora
