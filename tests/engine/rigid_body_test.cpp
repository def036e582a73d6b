/*
 * Drops, carries, slides and pushes boxes in a running engine and checks where they end up. A test
 * makes its TestEngine first, builds a scene from the helpers or its own objects, advances the
 * simulation with run_for or step, and then reads positions off the scene objects. The expected
 * heights are sums of half sizes: the cube mesh is one unit wide, so a box scaled to 0.1 rests
 * with its centre at 0.05.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/collider.h"
#include "support/test_engine.h"

namespace pellora {
namespace {

/// Two triangles, and nothing below them.
void add_floor() {
    SceneObject& floor = SceneObject::create("Floor");
    floor.set_local_rotation(euler(90, 0, 0));
    floor.set_local_scale(20);
    floor.add<MeshCollider>().mesh = Mesh::quad();
}

RigidBody& add_box(Vec3 position, Vec3 size = Vec3(0.1f)) {
    SceneObject& box = SceneObject::create("Box");
    box.set_position(position);
    box.set_local_scale(size);
    box.add<MeshCollider>().mesh = Mesh::cube();
    return box.add<RigidBody>();
}

struct ContactDiary : Component, ContactHandler {
    void trigger_entered(Collider& other) override { entries.push_back("into " + other.object().name); }
    void trigger_exited(Collider& other) override { entries.push_back("out of " + other.object().name); }
    void collision_began(Collider& other) override { entries.push_back("onto " + other.object().name); }
    std::vector<std::string> entries;
};

TEST(RigidBodies, FallThroughATriggerAndComeToRestOnTheFloor) {
    TestEngine engine;
    add_floor();
    SceneObject& gate = SceneObject::create("Gate");
    gate.set_position({0, 1, 0});
    gate.add<SphereCollider>().is_trigger = true;
    SceneObject& box = add_box({0, 2, 0}).object();
    auto& diary = box.add<ContactDiary>();
    SceneObject& wafer = add_box({3, 6, 0}, {0.1f, 0.01f, 0.1f}).object();

    engine.run_for(3s);
    EXPECT_NEAR(box.position().y, 0.05f, 0.005f);
    EXPECT_NEAR(wafer.position().y, 0.005f, 0.01f) << "a thin, fast body passed through the floor";
    // Contacts after the third are left out of the comparison. With fewer than three, resize would
    // add empty strings and the match below would fail.
    diary.entries.resize(3);
    EXPECT_THAT(diary.entries, testing::ElementsAre("into Gate", "out of Gate", "onto Floor"));
}

TEST(RigidBodies, AKinematicTrayCarriesWhatLiesOnItAndDropsItWhenDestroyed) {
    TestEngine engine;
    add_floor();
    RigidBody& tray = add_box({0, 1, 0}, {0.5f, 0.02f, 0.5f});
    tray.is_kinematic = true;
    // The tray's top is at 1 + 0.01 and half the box is 0.05, so the box settles at 1.06, 0.01
    // below where it starts.
    SceneObject& box = add_box({0, 1.07f, 0}).object();
    engine.run_for(3s);
    EXPECT_EQ(tray.object().position(), Vec3(0, 1, 0));

    for (int frame = 0; frame < 100; ++frame) {
        tray.object().set_position(tray.object().position() + Vec3(0.005f, 0, 0));
        engine.step();
    }
    engine.run_for(3s);
    EXPECT_THAT(box.position(), IsNear(Vec3(0.5f, 1.06f, 0), 0.03f));

    tray.object().destroy();
    engine.run_for(2s);
    EXPECT_NEAR(box.position().y, 0.05f, 0.01f);
}

TEST(RigidBodies, StayOnARampByTheirFrictionAndSlideWithout) {
    TestEngine engine;
    SceneObject& ramp = SceneObject::create("Ramp");
    ramp.set_local_rotation(euler(0, 0, 20));
    ramp.set_local_scale({4, 0.1f, 4});
    ramp.add<MeshCollider>().mesh = Mesh::cube();
    const auto on_the_ramp = [&](float friction, float side) {
        // Local y 1 is 0.1 along the ramp's normal: half the ramp and half the box, 0.05 each. The
        // extra 0.005 keeps them from starting in overlap.
        RigidBody& box = add_box(ramp.to_world({0, 1, side}) + axis::up * 0.005f);
        box.object().set_rotation(ramp.rotation());
        box.friction = friction;
        return &box.object();
    };
    // The tangent of 20 degrees is about 0.36: friction 0.7 lies above it, 0 below.
    const Handle<SceneObject> held = on_the_ramp(0.7f, -0.2f), slipping = on_the_ramp(0, 0.2f);
    const Vec3 held_at = held->position(), slipping_at = slipping->position();
    engine.run_for(1s);
    EXPECT_LT(glm::distance(held->position(), held_at), 0.02f);
    EXPECT_GT(glm::distance(slipping->position(), slipping_at), 0.5f);
}

TEST(RigidBodies, FollowForcesAndStandStillWhileKinematic) {
    TestEngine engine;
    RigidBody& body = add_box({});
    body.use_gravity = false;
    body.mass = 2;
    // A force of 4 on a mass of 2 accelerates by 2; the 50 steps amount to one second, which gives
    // a speed of 2 and a distance of 1.
    for (int frame = 0; frame < 50; ++frame) {
        body.add_force({0, 0, 4});
        engine.step();
    }
    EXPECT_THAT(body.velocity, IsNear(Vec3(0, 0, 2), 0.01f));
    EXPECT_NEAR(body.object().position().z, 1, 0.02f);

    body.is_kinematic = true;
    engine.run_for(1s);
    EXPECT_NEAR(body.object().position().z, 1, 0.02f);
}

}  // namespace
}  // namespace pellora
