#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/value.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform;
class Scene;

/// What `set_parent` leaves unchanged.
enum class Keep { World, Local };
/// Which objects a search below an object visits.
enum class Include { Active, Inactive };

/// A named place in the hierarchy, with a transform and components. Its scene owns it; keep it by `Handle`.
class SceneObject final : public Object {
public:
    /// A new root of the active scene.
    static SceneObject& create(std::string name);
    /// A new last child, on this object's layer.
    SceneObject& add_child(std::string name);
    /// A copy of this object and all below it, with their `Cloneable` components and the same local transform.
    SceneObject& clone(SceneObject* parent = nullptr) const;
    /// Destroys it and all below it at the end of the frame. From now on it gets no frame callbacks and is not drawn,
    /// hit or found, but stays among its parent's `children`.
    void destroy();
    void destroy_children();
    bool is_destroyed() const;
    ~SceneObject() override;

    std::string name;
    /// 0..31; a camera's culling mask selects by it.
    int layer = 0;

    bool active_self() const { return active_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    // Hierarchy

    SceneObject* parent() const { return parent_; }
    /// Null makes it a root. Becoming its own descendant is refused.
    void set_parent(SceneObject* parent, Keep keep = Keep::World);
    /// A snapshot, so the hierarchy may change while one walks it.
    std::vector<SceneObject*> children() const { return children_; }
    int child_count() const { return static_cast<int>(children_.size()); }
    /// Null when out of range.
    SceneObject* child(int index) const;
    /// Canvases draw later siblings over earlier ones.
    void set_sibling_index(int index);
    /// By names joined with '/', inactive objects included.
    SceneObject* find(std::string_view path) const;
    /// The first of that name in a walk that starts with this object, inactive objects included.
    SceneObject* find_descendant(std::string_view name);
    /// Visits this object, then each child's subtree in order, inactive objects included.
    void walk(const std::function<void(SceneObject&)>& visit);
    /// Also true for the object itself.
    bool is_below(const SceneObject& ancestor) const;
    Scene& scene() const;

    // Transform

    Vec3 local_position() const;
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_position(Vec3 position);
    void set_local_rotation(Quat rotation);
    void set_local_scale(Vec3 scale) { local_scale_ = scale; }
    void set_local_scale(float uniform) { local_scale_ = Vec3(uniform); }

    Vec3 position() const;
    Quat rotation() const;
    /// The product of the scales up the hierarchy.
    Vec3 world_scale() const;
    void set_position(Vec3 position);
    void set_rotation(Quat rotation);
    /// Turns it about its own axes.
    void rotate(Quat turn) { set_local_rotation(local_rotation_ * turn); }
    /// Points +z at `target`.
    void look_at(Vec3 target, Vec3 up = axis::up) { set_rotation(look_rotation(target - position(), up)); }

    Vec3 forward() const { return rotation() * axis::forward; }
    Vec3 up() const { return rotation() * axis::up; }
    Vec3 right() const { return rotation() * axis::right; }
    Mat4 local_matrix() const;
    Mat4 world_matrix() const;
    Vec3 to_world(Vec3 local_point) const { return transform_point(world_matrix(), local_point); }
    Vec3 to_local(Vec3 world_point) const;

    /// Null for an object that is not laid out on a canvas.
    RectTransform* rect() const { return rect_; }

    // Components. Searches pass over what has been removed or destroyed.

    template <class T, class... Arguments>
    T& add(Arguments&&... arguments) {
        return static_cast<T&>(attach(std::unique_ptr<Component>(new T(std::forward<Arguments>(arguments)...))));
    }
    /// Adds a component of a reflected class; null when `type` is no component or cannot be made.
    Component* add(const Type& type);
    template <class T>
    T* get() const {
        for (const auto& component : components_) {
            if (T* match = dynamic_cast<T*>(component.get()); match && !component->removed_) return match;
        }
        return nullptr;
    }
    template <class T>
    T& get_or_add() {
        T* existing = get<T>();
        return existing ? *existing : add<T>();
    }
    template <class T>
    std::vector<T*> get_all() const {
        return only<T>(components());
    }
    /// On this object or below it, in walk order.
    template <class T>
    std::vector<T*> get_all_in_children(Include include = Include::Active) const {
        return only<T>(components_in_children(include));
    }
    template <class T>
    T* get_in_children(Include include = Include::Active) const {
        const auto all = get_all_in_children<T>(include);
        return all.empty() ? nullptr : all.front();
    }
    /// On this object or the nearest one above it.
    template <class T>
    T* get_in_parents() const {
        T* own = get<T>();
        return own || !parent_ ? own : parent_->get_in_parents<T>();
    }

    /// Calls the reflected method of that name on each of its components that has one. Inactive objects get none.
    void send_message(std::string_view method, const Value& argument = {});

private:
    friend class Component;
    friend class RectTransform;
    friend class World;

    explicit SceneObject(std::string name);
    Component& attach(std::shared_ptr<Component> component);
    std::vector<Component*> components() const;
    std::vector<Component*> components_in_children(Include include) const;
    std::vector<SceneObject*>& siblings() const;
    SceneObject& copy_below(SceneObject* parent) const;
    void refresh_active();

    template <class T>
    static std::vector<T*> only(const std::vector<Component*>& components) {
        std::vector<T*> matches;
        for (Component* component : components) {
            if (T* match = dynamic_cast<T*>(component)) matches.push_back(match);
        }
        return matches;
    }

    Scene* scene_ = nullptr;  // of a root
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::shared_ptr<Component>> components_;
    RectTransform* rect_ = nullptr;
    Vec3 offset_;  // the local position; with a rectangle, relative to its anchors
    Quat local_rotation_;
    Vec3 local_scale_{1};
    bool active_ = true, active_in_hierarchy_ = true, destroyed_ = false;
};

}  // namespace engine
