#pragma once

#include <string_view>

#include "engine/base/math.h"

/// Immediate-mode widgets for diagnostic panels; call them from `draw_gui`. Rectangles are pixels of the target.
namespace engine::gui {

void label(Rect area, std::string_view text, Color color = Color::white);
void box(Rect area, std::string_view text);
/// True in the frame in which it is pressed.
bool button(Rect area, std::string_view text);
/// The next free row of a column that runs down from the top left, anew in each frame.
Rect next_row(float width = 420);

}  // namespace engine::gui
