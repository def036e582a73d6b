/*
 * Picks the objects that stand for the viewer's controllers, stretches a laser to what it hits,
 * and shows hand models while touch controllers are there. The pointer component refreshes its
 * left and right handles in its update, and targets() then chooses between them, so its answer is
 * as fresh as the last update. The same left-hand test decides which laser is visible, so beam and
 * pointer change sides together. The updates ask Core and HeadsetRuntime anew, which lets them
 * follow a controller that connects later.
 */
#include "input/pointer/pointer_behaviours.h"

#include "core/core.h"
#include "engine/reflect/reflect.h"
#include "engine/render/renderer.h"
#include "input/focus/focus_data_manager.h"
#include "vr/headset/headset_runtime.h"

namespace pellora {
namespace {

using Controller = HeadsetRuntime::Controller;

constexpr float resting_reticle_scale = 0.1f, smallest_reticle_scale = 0.05f;
/// The distance at which the reticle has its own size.
constexpr float reticle_distance = 50;

// Off the Oculus Go this is false whatever hand is set, so other headsets count as right-handed
// here.
bool points_with_left_hand() {
    const Core& core = Core::get_instance();
    return core.is_oculus_go() && core.is_oculus_go_left_hand();
}

/// Along with the controller above it.
void show_pointer(SceneObject& pointer, bool shown) {
    pointer.set_active(shown);
    if (pointer.parent()) pointer.parent()->set_active(shown);
}

/// Shows a headset's pointer while that is in use, and then makes it `current`.
void choose_pointer(SceneObject* pointer, Controller remote, Controller touch, Handle<SceneObject>& current) {
    if (!pointer) return;
    const HeadsetRuntime& runtime = HeadsetRuntime::get_instance();
    // A remote counts while it is the active controller, a touch controller as soon as it is
    // connected, so both touch pointers can show at once.
    const bool in_use = runtime.active_controller() == remote || runtime.is_connected(touch);
    show_pointer(*pointer, in_use);
    if (in_use) current = pointer;
}

}  // namespace

REFLECT(PelloraHandEnabler, Object);

std::map<std::string, SceneObject*> PelloraPointerControllerBehaviour::targets() const {
    SceneObject* pointer = points_with_left_hand() && pointer_object_left ? pointer_object_left : pointer_object_right;
    if (!pointer) return {};
    return {{FocusDataManager::primary, pointer}};
}

void PelloraPointerControllerBehaviour::update_pointer_object() {
    if (editor_osx_pointer_object) editor_osx_pointer_object->set_active(false);

    const Core& core = Core::get_instance();
    if (core.is_daydream()) {
        if (google_pointer_object) show_pointer(*google_pointer_object, true);
        pointer_object_right = google_pointer_object;
    } else if (core.is_gearvr()) {
        choose_pointer(oculus_pointer_right_object, Controller::RightRemote, Controller::RightTouch,
                       pointer_object_right);
        choose_pointer(oculus_pointer_left__object, Controller::LeftRemote, Controller::LeftTouch, pointer_object_left);
    } else {
        // With both handles null, targets() returns an empty map.
        pointer_object_left = pointer_object_right = nullptr;
    }
}

void PelloraPointerGazeBehaviour::start() {
    if (!Core::get_instance().is_gearvr()) return object().destroy();
    pointer_object = oculus_pointer_object;
}

void PelloraPointerCollider::update() {
    // A right collider is visible unless the left hand points, and a left one only when it does,
    // so of a pair exactly one shows.
    visibility = right != points_with_left_hand();
    if (!laser_object || !reticle_object) return;
    laser_object->set_active(visibility);
    reticle_object->set_active(visibility);
    solve_collision();
}

void PelloraPointerCollider::solve_collision() {
    const Ray ray{laser_object->position(), object().forward()};
    // On the Oculus Go no ray is cast, so the laser and reticle keep their resting size.
    const auto nearest = Core::get_instance().is_oculus_go() ? std::nullopt : physics::raycast(ray);
    hit = nearest.has_value();
    if (hit) {
        laser_object->set_local_scale({1, 1, nearest->distance});
        // Growing with distance keeps the apparent size steady: 10 away gives 10 / 50 = 0.2. Below
        // 2.5 the floor of 0.05 takes over, so a near reticle does not vanish.
        reticle_object->set_local_scale(std::max(nearest->distance / reticle_distance, smallest_reticle_scale));
        reticle_object->set_position(nearest->point);
    } else {
        laser_object->set_local_scale(1);
        reticle_object->set_local_scale(resting_reticle_scale);
        reticle_object->set_local_position(axis::forward);
    }
}

bool PelloraHandEnabler::is_enabled() {
    return Core::get_instance().is_gearvr() && HeadsetRuntime::get_instance().has_touch_controller();
}

void PelloraHandEnabler::apply() {
    // Runs in each frame and overwrites the flag on the renderers it finds, so other code cannot
    // use that flag to keep one hidden.
    for (Renderer* renderer : object().get_all_in_children<Renderer>()) renderer->set_enabled(is_enabled());
}

}  // namespace pellora
