/*
 * Runs the scene's bodies and colliders through a Bullet world and writes the results back. Each
 * step gathers the colliders into groups, matches every group with an actor kept from the step
 * before or builds a new one, and lets the actors take over what the scene has changed. Then come
 * the substeps, the new poses and velocities of the free bodies, and last the contact events.
 * Actors live from step to step, so sleeping and contacts carry on.
 */
#include "engine/physics/rigid_body.h"

#include "engine/base/singleton.h"
#include "engine/physics/body_shape.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

/// Short, because products are a few centimetres across.
constexpr float longest_substep = 1 / 240.0f;
/// Frames longer than this slow the simulation down instead of making the next frame longer still.
constexpr float longest_step = 0.1f;
/// A kinematic body that moves faster was put somewhere else, and flings nothing on its way.
constexpr float fastest_sweep = 4;
// A body slower than both may fall asleep.
constexpr float resting_speed = 0.03f, resting_spin = 0.3f;
constexpr float static_friction = 0.8f;

/// A rigid body with its solid colliders, or one collider that stands alone or is a trigger.
struct Group {
    // Identifies the group from one step to the next: the body if there is one, else the collider.
    Component* owner = nullptr;
    RigidBody* body = nullptr;
    std::vector<Collider*> colliders;

    bool moves_freely() const { return body && !body->is_kinematic; }
    // A group without a body is made with exactly one collider, so there is a front.
    bool is_trigger() const { return !body && colliders.front()->is_trigger; }
};

std::vector<Group> gather_groups(const std::vector<RigidBody*>& bodies) {
    std::vector<Group> groups;
    std::unordered_map<const RigidBody*, std::size_t> group_of;
    for (RigidBody* body : bodies) {
        // An index, because the vector may move its groups as it grows.
        group_of[body] = groups.size();
        groups.push_back({body, body});
    }
    for (Collider* collider : scenes::find_all<Collider>()) {
        if (!collider->is_live() || collider->object().get_in_parents<Canvas>()) continue;
        // A collider whose nearest body is missing from the list, such as a disabled one, stands
        // alone.
        const auto found = group_of.find(collider->object().get_in_parents<RigidBody>());
        // A trigger gets its own group even below a body, and follows its object's transform.
        if (found == group_of.end() || collider->is_trigger) {
            groups.push_back({collider, nullptr, {collider}});
        } else {
            groups[found->second].colliders.push_back(collider);
        }
    }
    return groups;
}

int depth_of(const SceneObject& object) {
    return object.parent() ? 1 + depth_of(*object.parent()) : 0;
}

/// A group as the simulation knows it.
class Actor {
public:
    Actor(btDynamicsWorld& world, const Group& group, std::vector<BodyShape::Piece> pieces)
        : world_(world),
          owner_(group.owner),
          free_body_(group.moves_freely() ? group.body : nullptr),
          collider_(group.colliders.empty() ? nullptr : group.colliders.front()),
          is_free_(group.moves_freely()),
          is_trigger_(group.is_trigger()),
          shape_(std::move(pieces)),
          body_(0, nullptr, &shape_.shape()) {
        // What is not free counts as kinematic rather than static, since the scene may move it at
        // any time.
        body_.setCollisionFlags(is_free_ ? 0 : btCollisionObject::CF_KINEMATIC_OBJECT);
        if (is_trigger_) body_.setCollisionFlags(body_.getCollisionFlags() | body_.CF_NO_CONTACT_RESPONSE);
        if (is_free_) set_mass(free_body_->mass);
        body_.setFriction(group.body ? group.body->friction : static_friction);
        body_.setSleepingThresholds(resting_speed, resting_spin);
        // Lets the contact report get from a Bullet body back to its actor.
        body_.setUserPointer(this);
        take_pose();
        // Needs the target that the line before works out.
        jump_to(target_);
        // Comes after the flags, by which Bullet chooses the collision filter: kinematic bodies do
        // not meet each other, only free ones.
        world_.addRigidBody(&body_);
    }
    // The world and the body's user pointer hold this actor's address, so it must not be copied.
    Actor(const Actor&) = delete;
    ~Actor() { world_.removeRigidBody(&body_); }

    bool fits(const Group& group, const std::vector<BodyShape::Piece>& pieces) const {
        return owner_ == group.owner && is_free_ == group.moves_freely() && is_trigger_ == group.is_trigger() &&
               shape_.matches(pieces);
    }

    /// Takes over what has been done to the object and its body since the last step.
    void begin_step(float seconds) {
        origin_ = body_.getWorldTransform();
        sweeping_ = false;
        // True only for moves made from outside, because a step ends by noting the pose it wrote
        // itself.
        if (take_pose()) {
            // In a step of 1/60 s a kinematic body may move up to about 6.7 cm and still sweep. A
            // free body that was moved always jumps.
            sweeping_ = !is_free_ && origin_.getOrigin().distance(target_.getOrigin()) < fastest_sweep * seconds;
            if (!sweeping_) jump_to(target_);
            body_.activate(true);
        }
        if (is_free_) take_settings(*free_body_);
    }

    void before_substep(float progress) {
        if (sweeping_) {
            // Moves only the world transform. Bullet derives a kinematic body's velocity from its
            // distance to the interpolation transform, and so the body pushes what it meets.
            body_.setWorldTransform(btTransform(origin_.getRotation().slerp(target_.getRotation(), progress),
                                                origin_.getOrigin().lerp(target_.getOrigin(), progress)));
        }
        if (!is_free_) return;
        // Applied anew each time, because Bullet clears the forces at the end of every step call.
        body_.applyCentralForce(to_bullet(force_));
        // For a free body this is now the start of the substep, which the ray afterwards needs. A
        // sweeping body keeps the start of the whole step.
        origin_ = body_.getWorldTransform();
    }

    /// A small body falls further in one substep than it is thick, and would pass through a floor of triangles.
    void after_substep() {
        const btVector3 from = origin_.getOrigin(), to = body_.getWorldTransform().getOrigin();
        if (!is_free_ || !collider_ || from == to) return;
        btCollisionWorld::ClosestRayResultCallback hit(from, to);
        // Bullet files kinematic bodies under this filter, so the ray passes over other free
        // bodies and over this one.
        hit.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
        world_.rayTest(from, to, hit);
        if (!hit.hasHit() || !hit.m_collisionObject->hasContactResponse()) return;
        // Puts the centre one inner radius off the surface. With a floor at height 0 and a radius
        // of 0.02, a centre that fell from 0.03 to -0.01 ends at 0.02.
        jump_to(
            btTransform(body_.getOrientation(), hit.m_hitPointWorld + hit.m_hitNormalWorld * shape_.inner_radius()));
        body_.setLinearVelocity({0, 0, 0});
    }

    void end_step() {
        const btTransform pose = body_.getWorldTransform();
        const Quat rotation = glm::normalize(from_bullet(pose.getRotation()));
        // A sleeping body leaves its object's transform untouched.
        if (body_.isActive()) {
            object().set_rotation(rotation);
            // Bullet's origin is the centre of mass, so the turned offset is taken off to get the
            // object's own position.
            object().set_position(from_bullet(pose.getOrigin()) - rotation * shape_.centre_of_mass());
        }
        // Notes the pose just written, or the next step would take it for a move from outside and
        // wake the body.
        take_pose();
        free_body_->velocity = from_bullet(body_.getLinearVelocity());
        free_body_->angular_velocity = from_bullet(body_.getAngularVelocity());
    }

    void wake() { body_.activate(); }
    SceneObject& object() const { return owner_->object(); }
    Collider* collider() const { return collider_; }
    bool is_free() const { return is_free_; }
    bool is_trigger() const { return is_trigger_; }

private:
    /// Whether the object stands elsewhere than when it was last looked at.
    bool take_pose() {
        const Vec3 position = object().position();
        const Quat rotation = object().rotation();
        const bool moved = position != seen_position_ || rotation != seen_rotation_;
        seen_position_ = position, seen_rotation_ = rotation;
        // The pose of the centre of mass, which is what Bullet works with.
        target_ = to_bullet(position + rotation * shape_.centre_of_mass(), glm::normalize(rotation));
        return moved;
    }

    void take_settings(RigidBody& settings) {
        // Kept for the whole step, as each substep applies it.
        force_ = settings.take_force();
        const btVector3 velocity = to_bullet(settings.velocity), spin = to_bullet(settings.angular_velocity);
        const btVector3 gravity = to_bullet(settings.use_gravity ? physics::gravity : Vec3());
        // Wakes the body only for a real change. The velocities were copied out after the last
        // step, so an untouched body compares equal and can go on sleeping.
        if (force_ != Vec3() || velocity != body_.getLinearVelocity() || spin != body_.getAngularVelocity() ||
            gravity != body_.getGravity()) {
            body_.activate();
        }
        set_mass(settings.mass);
        body_.setLinearVelocity(velocity);
        body_.setAngularVelocity(spin);
        body_.setGravity(gravity);
        body_.setFriction(settings.friction);
        // Bullet keeps the share 1 - damping of the speed per second, so this makes it fall by
        // exp(-drag * time): a drag of 1 leaves about 37% after one second.
        body_.setDamping(1 - std::exp(-settings.drag), 1 - std::exp(-settings.angular_drag));
    }

    void set_mass(float mass) {
        constexpr float lightest = 1e-4f;
        // Bullet takes a mass of zero for an immovable body.
        mass = std::max(mass, lightest);
        btVector3 inertia(mass, mass, mass);
        // A body without extent has no shape to work from and keeps the plain value: a mass of 2
        // gives (2, 2, 2).
        if (shape_.inner_radius() > 0) shape_.shape().calculateLocalInertia(mass, inertia);
        body_.setMassProps(mass, inertia);
        // Setting the mass changes only the local inertia; this brings the one in world axes up to
        // date.
        body_.updateInertiaTensor();
    }

    void jump_to(const btTransform& pose) {
        body_.setCenterOfMassTransform(pose);
        // Without this Bullet would see the jump of a kinematic body as a very fast movement and
        // fling whatever touches it.
        body_.setInterpolationWorldTransform(pose);
    }

    btDynamicsWorld& world_;
    // Handles, because the scene can destroy these between two steps.
    Handle<Component> owner_;
    Handle<RigidBody> free_body_;
    Handle<Collider> collider_;
    bool is_free_, is_trigger_;
    // Stands before the body, which points at it: it is built first and destroyed last.
    BodyShape shape_;
    btRigidBody body_;
    Vec3 seen_position_, force_;
    Quat seen_rotation_;
    btTransform origin_, target_;
    bool sweeping_ = false;
};

/// That `collider` touches `other`; each touch is noted from both sides.
struct Contact {
    Handle<Collider> collider, other;
    bool is_trigger;
};
using Contacts = std::map<std::pair<const void*, const void*>, Contact>;

void tell(const Contact& contact, void (ContactHandler::*event)(Collider&)) {
    // Either side may have been destroyed since the touch was noted, or by a handler called just
    // before.
    if (!contact.collider || !contact.other) return;
    SceneObject& object = contact.collider->object();
    auto handlers = object.get_all<ContactHandler>();
    // Handlers on the body's object hear about its colliders further down too. When both are the
    // same object, they would be called twice.
    if (auto* body = object.get_in_parents<RigidBody>(); body && &body->object() != &object) {
        std::ranges::copy(body->object().get_all<ContactHandler>(), std::back_inserter(handlers));
    }
    for (ContactHandler* handler : handlers) (handler->*event)(*contact.other);
}

class Simulation {
public:
    void step(const std::vector<RigidBody*>& bodies, float seconds) {
        match_actors(gather_groups(bodies));
        for (Actor* actor : order_) actor->begin_step(seconds);
        // A step of 0.02 s is 4.8 of the longest substeps, so it runs as 5 of 4 ms.
        const int substeps = static_cast<int>(std::ceil(seconds / longest_substep));
        for (int i = 1; i <= substeps; ++i) {
            for (Actor* actor : order_) actor->before_substep(float(i) / substeps);
            // With zero as its own limit of substeps, Bullet makes one step of exactly this
            // length.
            world_.stepSimulation(seconds / substeps, 0);
            for (Actor* actor : order_) actor->after_substep();
        }
        // Parents first, or moving one would shift a child that has been placed already.
        std::erase_if(order_, [](const Actor* actor) { return !actor->is_free(); });
        std::ranges::stable_sort(order_, {}, [](const Actor* actor) { return depth_of(actor->object()); });
        for (Actor* actor : order_) actor->end_step();
        // Comes last, so that handlers find the objects at their new places and may change them
        // without disturbing the step.
        report_contacts();
    }

private:
    void match_actors(const std::vector<Group>& groups) {
        // What is not taken back out of the old map is destroyed at the end of this function, and
        // so leaves the world before it is stepped.
        auto previous = std::exchange(actors_, {});
        order_.clear();
        for (const Group& group : groups) {
            auto pieces = BodyShape::describe(group.owner->object(), group.colliders, group.moves_freely());
            auto& actor = actors_[group.owner];
            if (const auto known = previous.find(group.owner);
                known != previous.end() && known->second->fits(group, pieces)) {
                actor = std::move(previous.extract(known).mapped());
            } else {
                actor = std::make_unique<Actor>(world_, group, std::move(pieces));
            }
            order_.push_back(actor.get());
        }
        // What has gone may have carried something.
        if (!previous.empty()) std::ranges::for_each(order_, &Actor::wake);
    }

    void report_contacts() {
        Contacts now;
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(i);
            // Bullet keeps a manifold while two bounding boxes overlap, even if the shapes do not
            // touch.
            if (manifold.getNumContacts() == 0) continue;
            const auto& a = *static_cast<const Actor*>(manifold.getBody0()->getUserPointer());
            const auto& b = *static_cast<const Actor*>(manifold.getBody1()->getUserPointer());
            const bool is_trigger = a.is_trigger() || b.is_trigger();
            // A body's actor stands for all of its solid colliders and reports the first. Several
            // manifolds between the same two actors merge into one entry.
            now[{a.collider(), b.collider()}] = {a.collider(), b.collider(), is_trigger};
            now[{b.collider(), a.collider()}] = {b.collider(), a.collider(), is_trigger};
        }
        // The new contacts are stored before any handler runs, and the loops below walk local
        // copies.
        const Contacts before = std::exchange(contacts_, now);
        for (const auto& [pair, contact] : before) {
            // The end of a touch is told for triggers only.
            if (contact.is_trigger && !now.contains(pair)) tell(contact, &ContactHandler::trigger_exited);
        }
        for (const auto& [pair, contact] : now) {
            // A touch that lasts is told once, when it begins.
            if (before.contains(pair)) continue;
            tell(contact, contact.is_trigger ? &ContactHandler::trigger_entered : &ContactHandler::collision_began);
        }
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    // Declared after the parts it points at and before the actors, whose destructors take their
    // bodies out of it.
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::unordered_map<const Component*, std::unique_ptr<Actor>> actors_;
    /// Those of this step, in an order that does not depend on addresses.
    std::vector<Actor*> order_;
    Contacts contacts_;
};

}  // namespace

void physics::simulate(float seconds) {
    if (seconds <= 0) return;
    auto& simulation = singleton<std::unique_ptr<Simulation>>();
    auto bodies = scenes::find_all<RigidBody>();
    // The colliders of a disabled body stay in the simulation as immovable obstacles of their own.
    std::erase_if(bodies, std::not_fn(&RigidBody::enabled));
    // Also true without any body. With nothing that moves freely there is nothing to simulate, and
    // the world goes together with its noted contacts.
    if (std::ranges::all_of(bodies, &RigidBody::is_kinematic)) return simulation.reset();
    if (!simulation) simulation = std::make_unique<Simulation>();
    // A frame of 0.5 s moves the simulation on by only 0.1 s.
    simulation->step(bodies, std::min(seconds, longest_step));
}

}  // namespace engine
