#pragma once

#include <map>
#include <optional>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/scenes.h"

namespace engine {

/// Holds the loaded scenes and their objects, and runs the stages of a frame. The engine's own: the application
/// goes through `scenes::` and `SceneObject`.
class World {
public:
    static World& get();
    World();
    ~World();

    // The stages of a frame, in order.
    void load_requested_scene();
    void start_new_components();
    void update();
    void late_update();
    void pre_cull(SceneObject& camera_object);
    void will_render(SceneObject& drawn, Camera& camera);
    void draw_gui();
    void end_frame();
    void destroy_doomed();

    void set_paused(bool paused);
    void set_focused(bool focused);
    /// Tells the components, then destroys everything.
    void quit();

    // Scenes
    void request_scene(std::string name, scenes::Builder builder);
    bool has_requested_scene() const { return requested_.has_value(); }
    Scene& add_scene(std::string name);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene& lasting_scene() const { return *scenes_.front(); }
    Scene& active_scene() const { return active_ ? *active_ : lasting_scene(); }
    void set_active_scene(Scene& scene) { active_ = &scene; }
    const std::string& loaded_name() const { return loaded_name_; }

    // Objects and components
    SceneObject& create_object(std::string name, SceneObject* parent);
    void move_to_scene(SceneObject& root, Scene& scene);
    void enrol(Component& component);
    void destroy_later(SceneObject& object) { doomed_objects_.emplace_back(&object); }
    void destroy_later(Component& component) { doomed_components_.emplace_back(&component); }
    void build_then_awake(const std::function<void()>& build);
    /// True, having noted it for later, while something is being built.
    bool defer_awake(Component& component);
    bool is_ending_frame() const { return ending_frame_; }
    const std::vector<Component*>& components_of(const std::type_info& kind, bool (*is_of_kind)(Component&));

private:
    template <class Visit>
    void for_each_component(Visit visit);
    template <class Visit>
    void for_each_running(Visit visit);
    void resume_routines(Routine::Stage stage);
    void destroy_roots(const Scene& scene);
    void free(const std::vector<Handle<SceneObject>>& roots, std::vector<Component*> components);

    /// The first one holds what is kept across loads.
    std::vector<std::unique_ptr<Scene>> scenes_;
    Handle<Scene> active_;
    std::string loaded_name_;
    std::optional<std::pair<std::string, scenes::Builder>> requested_;

    std::unordered_map<SceneObject*, std::unique_ptr<SceneObject>> objects_;
    /// Oldest first. Grows at any time, and shrinks only in `destroy_doomed`.
    std::vector<Component*> components_;
    struct KindIndex {
        std::vector<Component*> matches;
        std::size_t examined = 0;
    };
    std::unordered_map<std::type_index, KindIndex> by_kind_;

    int building_ = 0;
    std::vector<Handle<Component>> unawoken_, doomed_components_;
    std::vector<Handle<SceneObject>> doomed_objects_;
    bool ending_frame_ = false;
};

}  // namespace engine
