#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class Text;

/// Sizes or places rectangles. Layouts run once a frame after `late_update`, children before their parents.
class Layout : public Component {
public:
    virtual void apply() = 0;
};

/// Sizes its object's rectangle to a text.
class SizeFitter final : public Layout {
public:
    /// Null for the text on this object.
    Handle<Text> text;
    bool fit_width = true, fit_height = true;
    /// Added on each side, unless the text is empty.
    Vec2 padding;
    /// The text wraps beyond this.
    float max_width = 1e6f;

    void apply() override;
};

/// Lines up the active children of its object, from the top down or from the left. They keep their own sizes.
class Stack final : public Cloneable<Stack, Layout> {
public:
    enum class Direction { Down, Right };

    explicit Stack(Direction along = Direction::Down, float gap = 0) : direction(along), spacing(gap) {}

    Direction direction;
    float spacing;
    /// Before the first and after the last child.
    float padding = 0;
    /// Where the row of children sits when there is room to spare: 0 at the start, 1 at the end.
    float justify = 0.5f;
    /// Whether its own rectangle takes the children's length.
    bool fit = false;

    void apply() override;
};

}  // namespace engine
