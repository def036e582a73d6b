#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/startup.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// A set of objects that are loaded and unloaded together.
class Scene final : public Object {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    std::vector<SceneObject*> roots() const { return roots_; }

private:
    friend class SceneObject;
    friend class World;

    std::string name_;
    std::vector<SceneObject*> roots_;
};

namespace scenes {

/// Creates a scene's objects. Components awake when it returns, so it can wire their fields in any order.
using Builder = std::function<void()>;

void define(std::string name, Builder builder);
bool exists(std::string_view name);

/// Replaces all loaded scenes by this one at the start of the next frame; of several calls the last counts. An
/// unknown name is logged and changes nothing.
void load(std::string name);
/// Builds a scene beside the loaded ones, at once.
Scene& add(std::string name, const Builder& builder);
/// Destroys an added scene's objects.
void unload(Scene& scene);

/// The scene that new roots go to.
Scene& active();
void set_active(Scene& scene);
/// The name of the scene last brought in by `load`.
const std::string& loaded_name();

/// Makes `object` a root that no `load` destroys.
void keep_across_loads(SceneObject& object);

/// The first active object of that name; "a/b" goes on to a child.
SceneObject* find(std::string_view name);

namespace detail {
std::vector<Component*> active_components(const std::type_info& kind, bool (*is_of_kind)(Component&));
}

/// Every component of that class on an active object, enabled or not, oldest first.
template <class T>
std::vector<T*> find_all() {
    std::vector<T*> matches;
    const auto is_of_kind = [](Component& component) { return dynamic_cast<T*>(&component) != nullptr; };
    for (Component* match : detail::active_components(typeid(T), is_of_kind))
        matches.push_back(dynamic_cast<T*>(match));
    return matches;
}
template <class T>
T* find_first() {
    const auto all = find_all<T>();
    return all.empty() ? nullptr : all.front();
}

/// Runs `build`, and only then lets the components that it added awake.
void build_then_awake(const std::function<void()>& build);

}  // namespace scenes
}  // namespace engine

/// Defines a scene for `scenes::load`:  DEFINE_SCENE("hall", [] { SceneObject::create("Lamp").add<Lamp>(); });
#define DEFINE_SCENE(name, ...) AT_STARTUP(::engine::scenes::define(name, __VA_ARGS__))
