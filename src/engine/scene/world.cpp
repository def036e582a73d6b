/*
 * Owns all scenes and objects and drives the components through each frame. Components sit in one
 * flat list, oldest first, which the stages walk by index, so that those added on the way are
 * reached too. Destruction is deferred: doomed objects and components wait in queues until
 * `destroy_doomed` disposes of them, unlinks them and only then frees them. Awakening is deferred
 * as well while a builder runs, so that it can finish its wiring.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/base/singleton.h"
#include "engine/scene/rect_transform.h"

namespace engine {

World& World::get() {
    return singleton<World>();
}

// The order matters: `lasting_scene` is the front of the list, and loading spares index 0. The
// second scene is made active so that early roots do not end up among the lasting ones.
World::World() {
    add_scene("lasting");
    set_active_scene(add_scene(""));
}

World::~World() = default;

template <class Visit>
void World::for_each_component(Visit visit) {
    // By index: a visit may add components.
    for (std::size_t i = 0; i < components_.size(); ++i) visit(*components_[i]);
}

template <class Visit>
void World::for_each_running(Visit visit) {
    for_each_component([&](Component& component) {
        // Asked right before each call, so a visit can still affect whether later components get
        // theirs.
        if (component.started_ && component.is_live()) visit(component);
    });
}

void World::load_requested_scene() {
    if (!requested_) return;
    // The request is taken out before anything runs, so a `load` called by the builder or a
    // `dispose` stays queued for the next time.
    const auto [name, builder] = *std::exchange(requested_, std::nullopt);
    for (std::size_t i = 1; i < scenes_.size(); ++i) destroy_roots(*scenes_[i]);
    destroy_doomed();
    // What the old scene made while it was being disposed of goes on to the new one.
    Scene& scene = add_scene(name);
    // Skips the lasting scene and the new one at the end. With lasting, A, B and new, the roots of
    // A and B move, then A and B are erased. Moving comes first, as each root points to its scene.
    for (std::size_t i = 1; i + 1 < scenes_.size(); ++i) {
        for (SceneObject* root : scenes_[i]->roots()) move_to_scene(*root, scene);
    }
    scenes_.erase(scenes_.begin() + 1, scenes_.end() - 1);

    // Name and active scene are set before the build, because the builder's new roots go to the
    // active scene.
    loaded_name_ = name;
    set_active_scene(scene);
    build_then_awake(builder);
}

void World::start_new_components() {
    for_each_component([](Component& component) {
        if (component.started_ || !component.awoken_ || !component.is_live()) return;
        // Set before the call, so that `start` runs at most once per component. One added and
        // awoken during this pass is started in it too.
        component.started_ = true;
        component.start();
    });
}

void World::update() {
    for_each_running([](Component& component) { component.update(); });
    resume_routines(Routine::Stage::Update);
}

void World::late_update() {
    for_each_running([](Component& component) { component.late_update(); });
}

void World::pre_cull(SceneObject& camera_object) {
    for (Component* component : camera_object.components()) {
        // Unlike the stages that use `for_each_running`, this does not wait for `start`.
        if (component->is_live()) component->pre_cull();
    }
}

void World::will_render(SceneObject& drawn, Camera& camera) {
    for (Component* component : drawn.components()) {
        if (component->is_live()) component->will_render(camera);
    }
}

void World::draw_gui() {
    for_each_running([](Component& component) { component.draw_gui(); });
}

void World::end_frame() {
    ending_frame_ = true;
    resume_routines(Routine::Stage::EndOfFrame);
    ending_frame_ = false;
}

void World::resume_routines(Routine::Stage stage) {
    for_each_component([stage](Component& component) {
        if (!component.routines_.empty()) component.resume_routines(stage);
    });
}

void World::destroy_doomed() {
    while (!doomed_objects_.empty() || !doomed_components_.empty()) {
        const auto roots = std::exchange(doomed_objects_, {});
        const auto removed = std::exchange(doomed_components_, {});

        // `dispose` may add to a doomed tree or take from it, so gather until nothing new turns up.
        std::vector<Component*> components;
        // Each round gathers afresh and disposes of what is new. If A's `dispose` adds C beside A
        // and B, round one handles A and B, round two C, and round three finds nothing new, so its
        // list is complete for `free`.
        for (bool settled = false; !settled;) {
            components.clear();
            for (Component* component : removed) {
                if (component) components.push_back(component);
            }
            for (SceneObject* root : roots) {
                if (!root) continue;
                root->walk([&](SceneObject& object) {
                    for (const auto& component : object.components_) components.push_back(component.get());
                });
            }
            settled = true;
            for (Component* component : components) {
                if (std::exchange(component->disposed_, true)) continue;
                if (component->awoken_) component->dispose();
                settled = false;
            }
        }
        free(roots, std::move(components));
    }
}

void World::free(const std::vector<Handle<SceneObject>>& roots, std::vector<Component*> components) {
    // Everything is unlinked before any destructor runs, so that none meets a half-destroyed neighbour.
    std::vector<std::unique_ptr<SceneObject>> dying_objects;
    // Declared after the objects and so destroyed before them: a component's object outlives this
    // list's hold on the component.
    std::vector<std::shared_ptr<Component>> dying_components;
    std::erase_if(components_, [](Component* component) { return component->disposed_; });
    // The index holds raw pointers and counts positions in `components_`; both are stale once that
    // list has shrunk.
    by_kind_.clear();

    for (Component* component : components) {
        SceneObject& object = component->object();
        const auto owner = std::ranges::find(object.components_, component, &std::shared_ptr<Component>::get);
        // A component that was removed and also lies in a doomed tree is listed twice; the second
        // time its owner has already let go of it.
        if (owner == object.components_.end()) continue;
        if (object.rect_ == component) object.rect_ = nullptr;
        component->expire_handles();
        dying_components.push_back(std::move(*owner));
        object.components_.erase(owner);
    }
    for (SceneObject* root : roots) {
        if (!root) continue;
        // Unlinked from its parent, it is not met again when a doomed ancestor is walked. If the
        // ancestor came first, this root's handle has expired and the check above skips it.
        std::erase(root->siblings(), root);
        root->walk([&](SceneObject& object) {
            object.expire_handles();
            dying_objects.push_back(std::move(objects_.extract(&object).mapped()));
        });
    }
    // Routines are dropped while all the dying objects and components still exist, since what they
    // hold may refer to any of them.
    for (const auto& component : dying_components) component->routines_.clear();
}

void World::set_paused(bool paused) {
    for_each_running([paused](Component& component) { component.application_paused(paused); });
}

void World::set_focused(bool focused) {
    for_each_running([focused](Component& component) { component.application_focused(focused); });
}

void World::quit() {
    for_each_running([](Component& component) { component.application_quitting(); });
    // Repeats because a `dispose` may create new objects. Here index 0 is included, so the lasting
    // objects go as well.
    while (!objects_.empty()) {
        for (std::size_t i = 0; i < scenes_.size(); ++i) destroy_roots(*scenes_[i]);
        destroy_doomed();
    }
}

void World::destroy_roots(const Scene& scene) {
    for (SceneObject* root : scene.roots()) root->destroy();
}

void World::request_scene(std::string name, scenes::Builder builder) {
    requested_.emplace(std::move(name), std::move(builder));
}

Scene& World::add_scene(std::string name) {
    return *scenes_.emplace_back(std::make_unique<Scene>(std::move(name)));
}

SceneObject& World::create_object(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
    SceneObject& object = *owned;
    objects_.emplace(&object, std::move(owned));
    object.parent_ = parent;
    object.scene_ = parent ? nullptr : &active_scene();
    object.layer = parent ? parent->layer : 0;
    object.active_in_hierarchy_ = !parent || parent->active_in_hierarchy_;
    object.siblings().push_back(&object);
    return object;
}

void World::move_to_scene(SceneObject& root, Scene& scene) {
    // Must come before `scene_` changes, while the root still counts among the old scene's roots.
    std::erase(root.siblings(), &root);
    root.scene_ = &scene;
    scene.roots_.push_back(&root);
}

void World::enrol(Component& component) {
    components_.push_back(&component);
}

void World::build_then_awake(const std::function<void()>& build) {
    ++building_;
    build();
    // Builds nest: a scene builder that instantiates a template takes the count through 1, 2, 1,
    // 0, and everything awakes at 0. The list is swapped out first, so that a build started by an
    // awakening component collects its own.
    if (--building_ > 0) return;
    for (Component* component : std::exchange(unawoken_, {})) {
        if (component) component->refresh_live();
    }
}

bool World::defer_awake(Component& component) {
    if (building_ > 0) unawoken_.emplace_back(&component);
    return building_ > 0;
}

const std::vector<Component*>& World::components_of(const std::type_info& kind, bool (*is_of_kind)(Component&)) {
    KindIndex& index = by_kind_[kind];
    // Tests only what was enrolled since the last call: after 10 examined and 3 added, just those
    // 3. Matches are stored per `kind`, so a kind must come with the same test each time.
    for (; index.examined < components_.size(); ++index.examined) {
        if (is_of_kind(*components_[index.examined])) index.matches.push_back(components_[index.examined]);
    }
    return index.matches;
}

}  // namespace engine
