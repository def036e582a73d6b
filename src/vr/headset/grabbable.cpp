/*
 * Lets hands pick up, carry and throw things. `Grabber::update` watches its hand's grip: closing
 * it takes the nearest free `Grabbable`, holding it carries the thing along, and opening it
 * releases the thing with the hand's last velocity. `Grabbable` keeps its rigid body kinematic in
 * the meantime, so that physics does not move it against the hand.
 */
#include "vr/headset/grabbable.h"

#include "engine/base/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scenes.h"

namespace pellora {
namespace {

/// In metres from the hand.
constexpr float reach = 0.1f;
/// In metres per second; a mouse jumps much faster than an arm can throw.
constexpr float fastest_throw = 3;

/// To the collider's box first; of several around the hand, the one whose middle is nearest wins.
std::pair<float, float> distance_to(const Collider& collider, Vec3 hand) {
    const Bounds bounds = collider.bounds();
    // A hand inside the box is clamped to itself and gives 0, so among overlapping boxes the
    // second number decides.
    return {glm::distance(hand, glm::clamp(hand, bounds.min, bounds.max)), glm::distance(hand, bounds.centre())};
}

Grabbable* nearest_grabbable(Vec3 hand) {
    Grabbable* nearest = nullptr;
    // Pairs compare by their first number, then by the second. A box exactly 0.1 away therefore
    // never wins, as no second number is below 0.
    std::pair least{reach, 0.0f};
    for (Grabbable* grabbable : scenes::find_all<Grabbable>()) {
        if (!grabbable->enabled() || grabbable->is_grabbed()) continue;
        for (const Collider* point : grabbable->grab_points) {
            if (!point || !point->is_live()) continue;
            if (const auto distance = distance_to(*point, hand); distance < least) {
                least = distance;
                nearest = grabbable;
            }
        }
    }
    return nearest;
}

}  // namespace

Grabbable::Grabbable(Collider& grab_point) : grab_points{&grab_point} {}

void Grabbable::grab() {
    grabbed_ = true;
    // Remembers the earlier setting, so that a body that was kinematic before stays so after the
    // release.
    if (auto* body = object().get<RigidBody>()) was_kinematic_ = std::exchange(body->is_kinematic, true);
}

void Grabbable::release(Vec3 velocity) {
    auto* body = object().get<RigidBody>();
    // The flag is cleared before the body is looked at, so a thing without a body can be grabbed
    // again too. Releasing what is not held does nothing.
    if (!std::exchange(grabbed_, false) || !body) return;
    body->is_kinematic = was_kinematic_;
    body->velocity = velocity;
    body->angular_velocity = {};
}

void Grabber::update() {
    // Only the change from open to closed takes something; a hand that is already closed picks up
    // nothing in passing.
    const bool was_gripping = std::exchange(gripping_, HeadsetRuntime::get_instance().hand(hand_).gripping);
    if (gripping_ && !was_gripping) take();
    if (!held_) return;
    gripping_ && !held_->grab_points.empty() ? carry() : let_go();
}

void Grabber::live_changed(bool live) {
    // Without this, a hand that is switched off would leave its thing marked as grabbed and
    // kinematic.
    if (!live) let_go();
}

void Grabber::take() {
    held_ = nearest_grabbable(object().position());
    if (!held_) return;

    const Quat to_hand = glm::inverse(object().rotation());
    // Both values are stored in the hand's own space, so that `carry` can restore the same hold
    // however the hand has turned since.
    offset_ = to_hand * (held_->object().position() - object().position());
    turn_ = to_hand * held_->object().rotation();
    held_->grab();
}

void Grabber::carry() {
    SceneObject& thing = held_->object();
    const Vec3 position = object().position() + object().rotation() * offset_;
    // Must come before the thing is moved, since it compares the old place with the new: 0.02
    // metres in 0.01 seconds is 2 metres per second. In a frame without elapsed time the last
    // velocity stands.
    if (time::delta() > 0) velocity_ = (position - thing.position()) / time::delta();
    thing.set_position(position);
    thing.set_rotation(object().rotation() * turn_);
}

void Grabber::let_go() {
    // Limits the speed and keeps the direction: 12 metres per second becomes 3, while 2 stays 2.
    if (held_) held_->release(normalized(velocity_) * std::min(glm::length(velocity_), fastest_throw));
    held_ = nullptr;
}

}  // namespace pellora
