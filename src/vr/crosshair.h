#pragma once

#include "core/prelude.h"
#include "engine/render/camera.h"

namespace pellora {

/// Gives the `RawImage` on its object the project's colour, size, picture and depth for the crosshair.
class CrosshairBehaviour final : public Component {
protected:
    void start() override;
};

/// Keeps its object under the mouse.
class EditorReticleBehaviour final : public Component {
public:
    Handle<Camera> camera;
    float scale = 100;
    /// In front of the camera.
    float depth = 1500;

protected:
    void update() override;
};

}  // namespace pellora
