#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

/// Gives an object a rectangle in its own xy plane, placed against its parent's rectangle.
class RectTransform final : public Cloneable<RectTransform> {
public:
    /// Fractions of the parent's rectangle. Apart, they make this one stretch with it.
    Vec2 anchor_min{0.5f}, anchor_max{0.5f};
    /// Where the object's origin lies in the rectangle, as fractions.
    Vec2 pivot{0.5f};
    /// The size beyond the distance between the anchors.
    Vec2 size_delta{100};

    /// The pivot's offset from the anchors; it moves with the object's local position.
    Vec2 anchored_position() const;
    void set_anchored_position(Vec2 position);

    Vec2 size() const;
    void set_size(Vec2 size);
    /// In the object's own space.
    Rect area() const;
    /// Where the anchors put the pivot, in the parent's space.
    Vec2 anchor_point() const;

private:
    Rect parent_area() const;
};

}  // namespace engine
