/*
 * Links scene objects into a tree and keeps their transforms, activity and components. World
 * creates the objects and is handed those to destroy; here they are linked and marked. World-space
 * position, rotation and scale are computed by climbing the parents on each call. The
 * active_in_hierarchy_ flag is stored instead, so activating, reparenting and destroying all end
 * in refresh_active, which passes changes on to the components.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/reflect/type.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// Leaves a part alone where the divisor is zero: nothing undoes a scale of zero.
Vec3 divide(Vec3 value, Vec3 divisor) {
    // A zero in the divisor is swapped for 1, so (6, 5, 4) by (2, 0, 4) gives (3, 5, 1).
    return value / glm::mix(divisor, Vec3(1), glm::equal(divisor, Vec3()));
}

}  // namespace

SceneObject::SceneObject(std::string name) : name(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::create(std::string name) {
    return World::get().create_object(std::move(name), nullptr);
}

SceneObject& SceneObject::add_child(std::string child_name) {
    return World::get().create_object(std::move(child_name), this);
}

SceneObject& SceneObject::clone(SceneObject* parent) const {
    SceneObject* copy = nullptr;
    scenes::build_then_awake([&] {
        copy = &copy_below(nullptr);  // a root first, in case `parent` is part of what is copied
        // Keep::Local leaves the copied offset, rotation and scale as they are, now relative to
        // the new parent.
        copy->set_parent(parent, Keep::Local);
    });
    return *copy;
}

SceneObject& SceneObject::copy_below(SceneObject* parent) const {
    SceneObject& copy = World::get().create_object(name, parent);
    copy.layer = layer;
    copy.offset_ = offset_;
    copy.local_rotation_ = local_rotation_;
    copy.local_scale_ = local_scale_;
    // Comes before the components are attached, because attach calls refresh_live, which reads the
    // object's activity.
    copy.set_active(active_);
    for (const Component* component : components()) {
        if (auto twin = component->copy()) copy.attach(std::move(twin));
    }
    for (const SceneObject* child : children_) {
        if (!child->destroyed_) child->copy_below(&copy);
    }
    return copy;
}

void SceneObject::destroy() {
    // A second call does nothing, so an object is queued once.
    if (std::exchange(destroyed_, true)) return;
    World::get().destroy_later(*this);
    // With destroyed_ set, the whole subtree turns inactive at once, although the object itself is
    // still there.
    refresh_active();
}

void SceneObject::destroy_children() {
    for (SceneObject* child : children()) child->destroy();
}

bool SceneObject::is_destroyed() const {
    return destroyed_ || (parent_ && parent_->is_destroyed());
}

void SceneObject::set_active(bool active) {
    active_ = active;
    refresh_active();
}

void SceneObject::refresh_active() {
    // The flags of the whole tree are set before any component hears of it.
    std::vector<Component*> affected;
    const auto refresh = [&affected](SceneObject& object, const auto& recurse) -> void {
        const bool active =
            object.active_ && !object.destroyed_ && (!object.parent_ || object.parent_->active_in_hierarchy_);
        // An unchanged flag ends the descent: the flags below depend on this one and on their own
        // objects' state, so they cannot have changed either. Parents are written before their
        // children, which read them.
        if (std::exchange(object.active_in_hierarchy_, active) == active) return;
        for (const auto& component : object.components_) affected.push_back(component.get());
        for (SceneObject* child : object.children_) recurse(*child, recurse);
    };
    refresh(*this, refresh);
    for (Component* component : affected) component->refresh_live();
}

std::vector<SceneObject*>& SceneObject::siblings() const {
    return parent_ ? parent_->children_ : scene_->roots_;
}

void SceneObject::set_parent(SceneObject* parent, Keep keep) {
    if (parent == parent_) return;
    // An object counts as below itself, so this also refuses making it its own parent.
    if (parent && parent->is_below(*this)) return log::error("\"", name, "\" cannot go below itself");

    // Read before the links change, since all three climb through parent_.
    const Vec3 world_position = position(), scale = world_scale();
    const Quat world_rotation = rotation();
    Scene& home = scene();
    // The list siblings() returns depends on parent_ and scene_: this must erase from the old one
    // before they change, and push to the new one after.
    std::erase(siblings(), this);
    parent_ = parent;
    // Only a root holds its scene; the others find it by climbing. An object that leaves its
    // parent becomes a root of the scene it was in.
    scene_ = parent ? nullptr : &home;
    siblings().push_back(this);
    if (keep == Keep::World) {
        set_position(world_position);
        set_rotation(world_rotation);
        // A world scale of 2 under a parent scaled by 4 becomes a local 0.5.
        local_scale_ = parent ? divide(scale, parent->world_scale()) : scale;
    }
    refresh_active();
}

SceneObject* SceneObject::child(int index) const {
    return index >= 0 && index < child_count() ? children_[index] : nullptr;
}

void SceneObject::set_sibling_index(int index) {
    auto& row = siblings();
    std::erase(row, this);
    // The object is already out of the row, so the largest index is the new size. In a row of
    // three, index 9 is clamped to 2 and puts it last.
    row.insert(row.begin() + std::clamp(index, 0, static_cast<int>(row.size())), this);
}

SceneObject* SceneObject::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (SceneObject* child : children_) {
        if (child->destroyed_ || child->name != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child;
        // When the rest of the path fails here, the loop goes on to later children of the same
        // name. For "a/b" with two children "a", the second is tried if the first has no "b".
        if (SceneObject* found = child->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject* SceneObject::find_descendant(std::string_view wanted) {
    if (name == wanted) return this;
    for (SceneObject* child : children_) {
        if (SceneObject* found = child->destroyed_ ? nullptr : child->find_descendant(wanted)) return found;
    }
    return nullptr;
}

void SceneObject::walk(const std::function<void(SceneObject&)>& visit) {
    visit(*this);
    for (SceneObject* child : children()) child->walk(visit);
}

bool SceneObject::is_below(const SceneObject& ancestor) const {
    return this == &ancestor || (parent_ && parent_->is_below(ancestor));
}

Scene& SceneObject::scene() const {
    return parent_ ? parent_->scene() : *scene_;
}

Vec3 SceneObject::local_position() const {
    // With a rectangle, offset_ counts from the anchor point, so the local position shifts when
    // the parent's rectangle changes while offset_ stays the same.
    return rect_ ? offset_ + Vec3(rect_->anchor_point(), 0) : offset_;
}

void SceneObject::set_local_position(Vec3 position) {
    offset_ = rect_ ? position - Vec3(rect_->anchor_point(), 0) : position;
}

void SceneObject::set_local_rotation(Quat rotation) {
    local_rotation_ = glm::normalize(rotation);
}

Vec3 SceneObject::position() const {
    return parent_ ? parent_->to_world(local_position()) : local_position();
}

Quat SceneObject::rotation() const {
    return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
}

Vec3 SceneObject::world_scale() const {
    return parent_ ? parent_->world_scale() * local_scale_ : local_scale_;
}

void SceneObject::set_position(Vec3 position) {
    set_local_position(parent_ ? parent_->to_local(position) : position);
}

void SceneObject::set_rotation(Quat rotation) {
    // The parent's rotation times this product gives back the wanted world rotation.
    set_local_rotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

Mat4 SceneObject::local_matrix() const {
    return trs(local_position(), local_rotation_, local_scale_);
}

Mat4 SceneObject::world_matrix() const {
    return parent_ ? parent_->world_matrix() * local_matrix() : local_matrix();
}

Vec3 SceneObject::to_local(Vec3 world_point) const {
    const Vec3 in_parent = parent_ ? parent_->to_local(world_point) : world_point;
    // Undoes the position, then the rotation, then the scale, after the parents' transforms.
    // Unrotated at x = 10 with scale 2, a point at 14 in the parent's space becomes 2.
    return divide(glm::inverse(local_rotation_) * (in_parent - local_position()), local_scale_);
}

Component* SceneObject::add(const Type& type) {
    // A type that does not derive from Component yields null, and nothing is attached.
    auto component = std::dynamic_pointer_cast<Component>(type.create());
    return component ? &attach(std::move(component)) : nullptr;
}

Component& SceneObject::attach(std::shared_ptr<Component> owned) {
    Component& component = *components_.emplace_back(std::move(owned));
    component.object_ = this;
    if (auto* rectangle = dynamic_cast<RectTransform*>(&component)) rect_ = rectangle;
    World::get().enrol(component);
    // Last, because it may call awake, which can already use object() and, for a rectangle, the
    // object's rect_.
    component.refresh_live();
    return component;
}

std::vector<Component*> SceneObject::components() const {
    std::vector<Component*> present;
    for (const auto& component : components_) {
        if (!component->removed_) present.push_back(component.get());
    }
    return present;
}

std::vector<Component*> SceneObject::components_in_children(Include include) const {
    std::vector<Component*> found = components();
    for (const SceneObject* child : children_) {
        // Tests the child's own flag, not the hierarchy's, so a search that starts at an inactive
        // object still finds components.
        if (child->destroyed_ || (include == Include::Active && !child->active_)) continue;
        const auto below = child->components_in_children(include);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

void SceneObject::send_message(std::string_view method_name, const Value& argument) {
    // Walks a copied list, so a method that adds components does not disturb the loop; the new
    // ones miss this message.
    for (Component* component : components()) {
        // A method called earlier in the loop may have switched the object off; the remaining
        // components are then left out.
        if (!active_in_hierarchy_) return;
        const Method* method = component->type().method(method_name);
        if (!method) continue;
        // A failed call is logged, and the next component still gets its turn.
        if (const auto result = method->invoke(component, {&argument, 1}); !result) {
            log::debug(component->type().name(), " cannot take the message ", method_name, ": ", result.error());
        }
    }
}

}  // namespace engine
