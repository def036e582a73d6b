#include "screens/menu/base_tile.h"

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"

namespace pellora {

void PelloraBaseTile::awake() {
    originalParent = object().parent();
    originalRotation = object().local_rotation();
    originalPosition = object().local_position();
    originalScale = object().local_scale();
}

void PelloraBaseTile::live_changed(bool live) {
    if (live) Reset();
}

void PelloraBaseTile::Reset() {
    OnPointerExit(nullptr);
    if (object().parent() != originalParent) object().set_parent(originalParent);
    object().set_local_rotation(originalRotation);
    object().set_local_position(originalPosition);
    object().set_local_scale(originalScale);
    metersToCanvasScale.reset();
}

void PelloraBaseTile::pointer_entered(const PointerEvent& event) {
    if (isInteractable) OnPointerEnter(event);
}

RectTransform* PelloraBaseTile::Cell() const {
    return originalParent ? originalParent->rect() : nullptr;
}

void PelloraBaseTile::set_IsInteractable(bool interactable) {
    if (std::exchange(isInteractable, interactable) == interactable) return;
    for (Control* control : object().get_all_in_children<Control>()) control->interactable = interactable;
    for (Graphic* graphic : object().get_all_in_children<Graphic>()) graphic->raycast_target = interactable;
}

float PelloraBaseTile::GetMetersToCanvasScale() {
    if (!metersToCanvasScale) {
        const Canvas* canvas = object().get_in_parents<Canvas>();
        metersToCanvasScale = canvas ? canvas->object().world_scale().x : 1;
    }
    return *metersToCanvasScale;
}

}  // namespace pellora
