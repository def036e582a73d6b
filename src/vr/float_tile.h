#pragma once

#include "screens/menu/base_tile.h"

namespace pellora {

/// A tile that lifts towards the viewer, grows and tilts while it is pointed at.
class PelloraFloatTile final : public PelloraBaseTile {
public:
    float hoverScale = 1.2f;
    float hoverPositionZMeters = 0.225f;
    /// The limit of its turn towards the camera, about each axis.
    float maximumRotationDegreesCamera = 15;
    /// Its tilt with the pointer at its edge.
    float maximumRotationDegreesPointer = 3;
    /// Per second.
    float interpolationSpeed = 8;

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent* event) override;
    void OnControllerPointerHover(const PointerEvent& event) override { isHovering = true; }
    void Reset() override;

protected:
    void update() override;

private:
    struct Pose {
        Quat rotation;
        float z = 0;
        float scale = 1;
    };

    Quat rotation_towards(Vec3 pointer) const;

    Pose desired_;
};

}  // namespace pellora
