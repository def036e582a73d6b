/*
 * Lifts the topmost parent of the main camera to eye height while at least one instance is live,
 * and returns it to height zero, unrotated, when the last one goes.
 */
#include "interactive/standing_viewer.h"

#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "vr/touch_look.h"

namespace pellora {

void StandingViewer::live_changed(bool live) {
    // Counted before the camera check, so the calls stay balanced without a camera.
    live_count_ += live ? 1 : -1;
    const Camera* camera = Camera::main();
    if (!camera) return;
    SceneObject* rig = &camera->object();
    while (rig->parent()) rig = rig->parent();
    const Vec3 place = rig->position();
    const bool stands = live_count_ > 0;
    rig->set_position({place.x, stands ? eye_height : 0, place.z});
    if (!stands) rig->set_rotation({});
    // A drag that tilted the scene would empty its shelves.
    if (auto* drag = scenes::find_first<OberlakeTouchLookRoot>()) drag->viewer = stands ? rig : nullptr;
}

}  // namespace pellora
