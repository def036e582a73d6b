/*
 * Keeps a table of named scene builders and passes the rest of the work to the one `World`, which
 * owns the scenes and their objects. `load` only leaves a request there for the next frame, while
 * `add` builds at once. Both searches answer with active objects only: by name they walk the
 * hierarchy, by class they filter a list that the world keeps.
 */
#include "engine/scene/scenes.h"

#include "engine/base/log.h"
#include "engine/scene/world.h"

namespace engine::scenes {
namespace {

std::map<std::string, Builder, std::less<>>& builders() {
    static std::map<std::string, Builder, std::less<>> by_name;
    return by_name;
}

// Depth first, parents before children. An inactive object hides its whole subtree. Where the name
// fits but the child path leads nowhere active, the search goes on below it.
SceneObject* find_from(SceneObject& object, std::string_view name, std::string_view child_path) {
    if (!object.active_in_hierarchy()) return nullptr;
    if (object.name == name) {
        SceneObject* found = child_path.empty() ? &object : object.find(child_path);
        if (found && found->active_in_hierarchy()) return found;
    }
    for (int i = 0; i < object.child_count(); ++i) {
        if (SceneObject* found = find_from(*object.child(i), name, child_path)) return found;
    }
    return nullptr;
}

}  // namespace

void define(std::string name, Builder builder) {
    builders().insert_or_assign(std::move(name), std::move(builder));
}

bool exists(std::string_view name) {
    return builders().contains(name);
}

void load(std::string name) {
    if (!exists(name)) return log::error("There is no scene named \"", name, "\"");
    World::get().request_scene(name, builders()[name]);
}

Scene& add(std::string name, const Builder& builder) {
    Scene& previous = active();
    Scene& added = World::get().add_scene(std::move(name));
    // The added scene is active only while `builder` runs, so that new roots land in it. The
    // previous one is back before any component awakes.
    build_then_awake([&] {
        set_active(added);
        builder();
        set_active(previous);
    });
    return added;
}

void unload(Scene& scene) {
    for (SceneObject* root : scene.roots()) root->destroy();
}

Scene& active() {
    return World::get().active_scene();
}

void set_active(Scene& scene) {
    World::get().set_active_scene(scene);
}

const std::string& loaded_name() {
    return World::get().loaded_name();
}

void keep_across_loads(SceneObject& object) {
    // It must be a root first: `move_to_scene` changes the scene and the lists of roots, but not
    // the parent.
    object.set_parent(nullptr);
    World::get().move_to_scene(object, World::get().lasting_scene());
}

SceneObject* find(std::string_view name) {
    const std::size_t slash = name.find('/');
    const std::string_view child_path = slash == std::string_view::npos ? "" : name.substr(slash + 1);
    for (const auto& scene : World::get().scenes()) {
        for (SceneObject* root : scene->roots()) {
            if (SceneObject* found = find_from(*root, name.substr(0, slash), child_path)) return found;
        }
    }
    return nullptr;
}

std::vector<Component*> detail::active_components(const std::type_info& kind, bool (*is_of_kind)(Component&)) {
    std::vector<Component*> components = World::get().components_of(kind, is_of_kind);
    // This filters a copy; the world's own index keeps its entries.
    std::erase_if(components, [](Component* c) { return c->is_removed() || !c->object().active_in_hierarchy(); });
    return components;
}

void build_then_awake(const std::function<void()>& build) {
    World::get().build_then_awake(build);
}

}  // namespace engine::scenes
