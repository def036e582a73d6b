#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class Collider;

/// Lets its object fall, slide and collide. Its shape is the colliders on the object and below it, down to the next
/// body; colliders under no body stand still. Fields, and the object's transform, may be set at any time.
class RigidBody final : public Cloneable<RigidBody> {
public:
    /// In kilograms.
    float mass = 1;
    /// How fast movement and spin die away, per second.
    float drag = 0, angular_drag = 0.05f;
    float friction = 0.7f;
    bool use_gravity = true;
    /// A kinematic body goes only where its object is put, and pushes the others aside.
    bool is_kinematic = false;
    /// In the world: units and radians per second.
    Vec3 velocity, angular_velocity;

    /// Pushes along the world's axes during the next step, in newtons.
    void add_force(Vec3 force) { force_ += force; }
    /// The sum of the pushes since the last call. For the simulation.
    Vec3 take_force() { return std::exchange(force_, Vec3()); }

private:
    Vec3 force_;
};

/// Inherited by components that want to know what touches the colliders of their object or its body. One of the two
/// that touch must be a body that is not kinematic.
class ContactHandler {
public:
    /// When either of the two is a trigger.
    virtual void trigger_entered(Collider& other) {}
    virtual void trigger_exited(Collider& other) {}
    virtual void collision_began(Collider& other) {}

protected:
    ~ContactHandler() = default;
};

namespace physics {

inline const Vec3 gravity{0, -9.81f, 0};

/// For the frame loop. Does nothing while every body is kinematic.
void simulate(float seconds);

}  // namespace physics
}  // namespace engine
