#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

/// The root of a tree of graphics, drawn in hierarchy order. It gives its object a rectangle.
class Canvas final : public Cloneable<Canvas> {
public:
    enum class Mode {
        /// Over everything. The canvas fills the window and drives its object: world units are pixels.
        Screen,
        /// In the scene, like a transparent mesh; it reads right to one who looks along its +z.
        World,
    };

    explicit Canvas(Mode mode = Mode::Screen) : mode_(mode) {}

    /// The outermost canvas at or above `object`, or null. A canvas within another is only a part of that one.
    static Canvas* root_of(const SceneObject& object);

    /// The enabled outermost canvases of one mode, by sorting order.
    static std::vector<Canvas*> roots(Mode mode);

    Mode mode() const { return mode_; }
    /// Going into the world resets the transform, and the size to `reference_size`.
    void set_mode(Mode mode);

    /// On the screen, the canvas is scaled so that at least this much fits. Zero keeps one unit a pixel.
    Vec2 reference_size;
    /// Higher orders draw later; world canvases of one order draw from far to near.
    int sorting_order = 0;
    /// Whether nearer meshes hide a world canvas.
    bool depth_test = true;
    /// Through which the pointer reaches a world canvas; null for the main camera.
    Handle<Camera> camera;

    /// Gives a screen canvas the window's size. The frame loop calls it.
    void fit_to_screen();

protected:
    void awake() override;

private:
    Mode mode_;
};

/// Cuts the graphics below its object off at the object's rectangle.
class Clip final : public Cloneable<Clip> {};

}  // namespace engine
