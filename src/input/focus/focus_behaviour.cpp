/*
 * Casts a ray through the middle of the main camera's view on each update to see whether the
 * object is hit first, and switches gaze aids off at start.
 */
#include "input/focus/focus_behaviour.h"

#include "core/core.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "model/branding/branding.h"
#include "model/branding_id.h"

namespace pellora {

void FocusBehaviour::update() {
    const Camera* camera = Camera::main();
    const auto hit = camera ? physics::raycast(camera->viewport_ray(Vec2(0.5f))) : std::nullopt;
    focus = hit && &hit->collider->object() == &object();
}

void FocusPlatformBehaviour::start() {
    const Core& core = Core::get_instance();
    const bool flat = !core.dual_view && !core.gyro;
    // A controller is reason enough; without one it takes both a flat view and the branding's
    // flag.
    if (core.has_controller() || (flat && PelloraBranding::get_bool(branding_id::hide_gaze_in_flat_view, false))) {
        object().set_active(false);
    }
}

}  // namespace pellora
