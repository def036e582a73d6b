#pragma once

#include "core/prelude.h"
#include "engine/ui/pointer.h"

namespace pellora {

/// A tile of a 3D menu that reacts to the pointer. Each time it is enabled it returns to where it was made.
class PelloraBaseTile : public Component, public PointerHandler {
public:
    Handle<SceneObject> originalParent;
    Quat originalRotation;
    Vec3 originalPosition, originalScale;
    bool isHovering = false;
    std::optional<float> metersToCanvasScale;

    virtual void OnPointerEnter(const PointerEvent& event) = 0;
    /// `event` is null when the tile is being reset.
    virtual void OnPointerExit(const PointerEvent* event) = 0;
    virtual void OnControllerPointerHover(const PointerEvent& event) = 0;
    virtual void Reset();

    /// The rectangle of the parent it was made under; null without one.
    RectTransform* Cell() const;
    bool IsInteractable() const { return isInteractable; }
    /// Also switches every control and graphic below it.
    void set_IsInteractable(bool interactable);
    /// The length in the world of one unit of its canvas; 1 when it is on none.
    float GetMetersToCanvasScale();

    /// Presses go on to the controls around it.
    bool wants(Kind) const override { return false; }
    void pointer_entered(const PointerEvent& event) override;
    void pointer_exited(const PointerEvent& event) override { OnPointerExit(&event); }

protected:
    void awake() override;
    void live_changed(bool live) override;

    bool isInteractable = true;
};

}  // namespace pellora
