/*
 * Gives model objects small behaviours: being grabbed, following a parent, turning, and changing
 * their mesh or light. The grabbing components do their work once at start through make_movable(),
 * while the moving ones act in each update. ParentConstraintBehaviour has two phases, a glide from
 * the pose recorded by ChangeParent() and then a plain copy of the parent's pose.
 */
#include "interactive/behaviours.h"

#include "engine/base/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/reflect/reflect.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "vr/headset/grabbable.h"

namespace pellora {

REFLECT(ColliderApply, Object);
REFLECT(ColliderApplyRecursive, Object);
REFLECT(DisableOnInteractiveMode, Object);
REFLECT(ParentConstraintBehaviour, Object, FIELD(parent), FIELD(speed));
REFLECT(Rotate, Object);
REFLECT(GeometricScale, Object, FIELD(z_repeat));
REFLECT(LightMapData, Object);

void make_movable(Collider& grab_point) {
    RigidBody& body = grab_point.object().get_or_add<RigidBody>();
    body.mass = 0.2f;
    body.drag = body.angular_drag = 0;
    body.use_gravity = false;
    // Kinematic, so forces and collisions do not push the object away from where a hand left it.
    body.is_kinematic = true;
    grab_point.object().add<Grabbable>(grab_point);
}

Collider* ColliderApply::apply(SceneObject& object) {
    if (!object.get<Renderer>()) return nullptr;
    Collider* collider = object.get<Collider>();
    if (!collider) collider = &object.add<MeshCollider>();
    make_movable(*collider);
    return collider;
}

void ColliderApplyRecursive::apply(SceneObject& object) {
    make_movable(object.add<MeshCollider>());
}

void DisableOnInteractiveMode::start() {
    object().set_rotation(euler(35, 0, 0));
    if (auto* light = object().get<Light>()) light->intensity = 0.5f;
}

void ParentConstraintBehaviour::ChangeParent(SceneObject* new_parent, bool force) {
    // start() passes the parent that is already set, so it needs force to record the starting
    // pose. A change in the middle of a glide starts again from the current pose.
    if (new_parent == parent && !force) return;
    parent = new_parent;
    in_transition = true;
    weight = 0;
    start_position = object().position();
    start_rotation = object().rotation();
}

void ParentConstraintBehaviour::update() {
    if (parent) in_transition ? transition() : constraint();
}

void ParentConstraintBehaviour::transition() {
    // Counts frames, not time: at 0.03 the sum passes 1 in the 34th frame, where it is cut to 1
    // and the glide ends exactly on the parent.
    weight += speed;
    if (weight > 1) weight = 1, in_transition = false;
    object().set_position(glm::mix(start_position, parent->position(), weight));
    // A quaternion and its negative are the same rotation; choosing the sign nearer to the start
    // makes the blend turn the short way.
    const Quat end = glm::dot(start_rotation, parent->rotation()) < 0 ? -parent->rotation() : parent->rotation();
    // A weighted sum of two unit quaternions is shorter than one, so it is normalized before use
    // as a rotation.
    object().set_rotation(glm::normalize(start_rotation * (1 - weight) + end * weight));
}

void ParentConstraintBehaviour::constraint() {
    object().set_position(parent->position());
    object().set_rotation(parent->rotation());
}

void Rotate::update() {
    constexpr float degrees_per_second = 10;
    object().rotate(angle_axis(degrees_per_second * time::delta(), axis::up));
}

void GeometricScale::detect() {
    auto* renderer = object().get<Renderer>();
    if (!renderer || !renderer->mesh) return;
    MeshData data = renderer->mesh->data();
    const auto distance = static_cast<float>(std::sin(time::now()));
    // Moves vertices by between -1 and 1 along their normals. The loop counts normals, so each
    // needs a position at the same index, and a mesh without normals keeps its shape.
    for (std::size_t i = 0; i < data.normals.size(); ++i) data.positions[i] += data.normals[i] * distance;
    renderer->mesh = Mesh::create(std::move(data));
}

void LightMapData::GetInfo() {
    if (auto* renderer = object().get<Renderer>()) m_RendererInfo = {renderer};
}

}  // namespace pellora
