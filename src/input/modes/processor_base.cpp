/*
 * Carries out one step of selection: read the input, cast the rays, fire, draw the marker. The
 * rays mark records through the manager, and once all are cast each record updates its active
 * state. Firing and drawing work on those results, so the order in process matters. Derived modes
 * replace single stages and inherit the rest.
 */
#include "input/modes/processor_base.h"

#include "core/core.h"
#include "editor/sheet/canvas_property.h"
#include "engine/input/input.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "input/focus/focus_data.h"
#include "input/focus/focus_data_manager.h"
#include "input/input_state.h"
#include "input/pointer/pointer_behaviours.h"
#include "interactive/guide_manager.h"

namespace pellora {
namespace {

// The ray starts from the camera's view and passes through the target's place in it. What gets hit
// is what the viewer sees behind the target, whichever way the target itself points.
Ray get_ray_in_camera_space(const Camera& camera, const SceneObject& target) {
    return camera.viewport_ray(camera.world_to_viewport(target.position()));
}

Ray gaze_ray(const FocusDataManager& manager, const Camera& camera) {
    const SceneObject* target = manager.gaze_behaviour ? manager.gaze_behaviour->target() : nullptr;
    // Without a gaze target the ray goes through the centre of the view, (0.5, 0.5).
    return target ? get_ray_in_camera_space(camera, *target) : camera.viewport_ray(Vec2(0.5f));
}

Ray touch_ray(const Camera& camera, Vec2 mouse) {
    // With no touch, or with several, the given mouse position is used.
    const auto touches = input::touches();
    // Two fingers pinch; they point at nothing.
    return camera.screen_ray(touches.size() == 1 ? touches.front().position : mouse);
}

void cast(FocusDataManager& manager, const Ray& ray, bool fillable,
          std::string_view variant = FocusDataManager::primary) {
    // Takes every hit along the ray, not just the nearest, so records behind one another are all
    // marked.
    for (const RaycastHit& hit : physics::raycast_all(ray)) manager.apply_hit(hit, fillable, variant);
}

// The order of the casts counts, because apply_hit overwrites `fillable`. Controllers come last: a
// record under both the gaze and a controller does not fill and waits for a press.
void cast_all(FocusDataManager& manager, const Camera& camera) {
    if (manager.touch_only) {
        // Passing false makes touched records selectable by a press alone.
        if (!pointer::is_over_ui()) cast(manager, touch_ray(camera, input::cursor_position()), false);
        return;
    }

    const Core& core = Core::get_instance();
    if (core.enable_gazing()) cast(manager, gaze_ray(manager, camera), true);
    // With a runtime drawing both eyes, a point of the screen is no direction.
    const bool touchable = core.is_android_or_ios() && !(core.is_googlevr() && core.dual_view);
    if (touchable && !pointer::is_over_ui()) {
        cast(manager, touch_ray(camera, input::mouse_position()), true);
    }
    if (!manager.controller_behaviour) return;
    for (const auto& [variant, target] : manager.controller_behaviour->targets()) {
        if (target->active_in_hierarchy()) cast(manager, get_ray_in_camera_space(camera, *target), false, variant);
    }
}

}  // namespace

void ProcessorBase::init(FocusDataManager& manager) {
    GuideManager::get_instance().add_audio("Voices/Processors/" + type().name());
}

void ProcessorBase::process(FocusDataManager& manager) {
    input(manager);
    raycast(manager);
    fire(manager);
    draw(manager);
}

void ProcessorBase::input(FocusDataManager& manager) {
    InputState::get_instance().solve();
}

void ProcessorBase::raycast(FocusDataManager& manager) {
    const auto focuses = manager.reverse_focuses();
    manager.geometry_hits_primary.clear();
    // Hits only ever set this flag, so it must be cleared before casting, or a record would stay
    // hit after the ray has moved on.
    for (FocusData* focus : focuses) focus->hitted = false;

    const Camera* camera = Camera::main();
    // Without a main camera the step ends here: records keep their active state, and the loading
    // objects get no message.
    if (!camera) return;
    cast_all(manager, *camera);
    // Waits for all casts, so a record that one ray misses and another meets does not flicker
    // between inactive and active.
    for (FocusData* focus : focuses) focus->update_active();

    const float most_filled = manager.get_most_filled();
    // A level of 0 is sent as well, which lets the indicators return to empty.
    for (SceneObject* loading : manager.loadings) {
        if (loading) loading->send_message("OnFocus", most_filled);
    }
}

void ProcessorBase::on_press(FocusDataManager& manager, std::string_view variant) {
    // any_of stops at the first record that fires. As the list runs from newest to oldest, an
    // older button under the ray stays untouched.
    const bool performed = std::ranges::any_of(manager.reverse_focuses(), &FocusData::on_press_for_active);
    canvas_property::debug_log(concat("press_performed: ", performed));
    // Nor does a press on nothing reach the scene while a dialog holds the rays.
    if (!performed && !physics::rays_holder()) on_press_none(manager, variant);
}

void ProcessorBase::on_press_none(FocusDataManager& manager, std::string_view variant) {
    Core::get_instance().on_click_none();
}

void ProcessorBase::draw(FocusDataManager& manager) {
    SceneObject* marker = manager.hit_marker_primary;
    if (!marker) return;
    // apply_hit keeps hits only where is_gearvr() holds; elsewhere this is the zero vector and the
    // marker is hidden.
    const Vec3 point = manager.get_closest_hit_point(FocusDataManager::primary);
    marker->set_active(point != Vec3());
    marker->set_position(point);
    if (point == Vec3()) return;
    // The marker lies flat on what it marks: a floor, a wall, a dialog in front of the viewer.
    const Vec3 normal = normalized(manager.get_closest_hit(FocusDataManager::primary).normal);
    // A zero normal gives no direction, so the marker keeps its last rotation.
    if (normal == Vec3()) return;
    // The cross product with a parallel axis would be zero, so a normal close to the x axis uses
    // up instead. For a floor, right × up gives (0, 0, 1), and the marker faces along z with the
    // normal as its up.
    const Vec3 along = glm::cross(std::abs(normal.x) < 0.9f ? axis::right : axis::up, normal);
    marker->set_rotation(look_rotation(along, normal));
}

}  // namespace pellora
