/*
 * Keeps one pointer for the scene and, while there is one, runs the focus manager's step from the
 * event system. The first manager to awake becomes the shared instance, through which the pointer
 * is set and read. The input module tells that pointer when it becomes active or inactive.
 */
#include "input/pointer/pointer_input_module.h"

#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "input/focus/focus_data_manager.h"
#include "input/pointer/pointer_reticle.h"
#include "vr/headset/headset_rig.h"

namespace pellora {

void PelloraPointerManager::set_Pointer(std::shared_ptr<PelloraBasePointer> pointer) {
    // Without an instance the pointer is dropped, so a manager has to awake before pointers
    // register.
    if (instance) instance->pointer_ = std::move(pointer);
}

void PelloraPointerManager::OnPointerCreated(std::shared_ptr<PelloraBasePointer> pointer) {
    if (!Pointer()) set_Pointer(std::move(pointer));
}

void PelloraPointerManager::awake() {
    if (!instance) {
        instance = this;
        return;
    }
    log::error("More than one PelloraPointerManager instance was found in your scene. ",
               "Ensure that there is only one PelloraPointerManager.");
    set_enabled(false);
}

void PelloraPointerManager::dispose() {
    // A disabled duplicate must not clear the instance that another manager holds.
    if (instance == this) instance = nullptr;
}

bool PelloraPointerInputModule::should_activate() {
    // Stores the new state and yields the old one, so the pointer is told only on the change from
    // inactive to active.
    const bool was_active = std::exchange(isActive_, InputModule::should_activate());
    auto* pointer = PelloraPointerManager::Pointer();
    if (isActive_ && !was_active && pointer) pointer->OnInputModuleEnabled();
    return isActive_;
}

void PelloraPointerInputModule::process() {
    auto* manager = FocusDataManager::get_instance();
    if (!manager || !PelloraPointerManager::Pointer()) return;
    // A press goes where the controller points in this very frame.
    for (HeadsetTracking* tracking : scenes::find_all<HeadsetTracking>()) tracking->apply();
    manager->pointer_data = PointerEvent{.position = input::mouse_position()};
    manager->process();
}

void PelloraPointerInputModule::deactivate() {
    if (auto* pointer = PelloraPointerManager::Pointer()) pointer->OnInputModuleDisabled();
}

}  // namespace pellora
