/*
 * Adds a constant push to the body while W is held on a PC, and caps its speed later in the frame.
 */
#include "vr/player_controller.h"

#include "core/core.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/reflect/reflect.h"

namespace pellora {

REFLECT(PlayerController, Object, FIELD(MaxSpeed), FIELD(DragForce));

void PlayerController::update() {
    auto* body = object().get<RigidBody>();
    if (!body) return;

    const Core& core = Core::get_instance();
    const bool on_pc = core.is_vive() || core.is_windows_compatible();
    if (on_pc && input::held(Key::W)) body->add_force(axis::forward * DragForce);
}

// After the physics step, which has spent this frame's push.
void PlayerController::late_update() {
    auto* body = object().get<RigidBody>();
    // Only the length changes: at a MaxSpeed of 4, (3, 0, 4) with length 5 becomes (2.4, 0, 3.2).
    if (body && glm::length(body->velocity) > MaxSpeed) body->velocity = normalized(body->velocity) * MaxSpeed;
}

}  // namespace pellora
