/*
 * Draws diagnostic widgets straight to the render target and keeps no widget objects. Labels,
 * boxes and buttons differ only in their colours and pass through one helper that makes a batch
 * per widget, so they are submitted in call order. The column behind the rows is the only state
 * kept here, and it restarts when the frame number changes.
 */
#include "engine/ui/gui.h"

#include "engine/base/singleton.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/ui/ui_batch.h"

namespace engine::gui {
namespace {

constexpr float font_size = 15, row_height = 26, margin = 6, corner_radius = 5;
constexpr Color box_color = Color::hex(0x101820, 0.8f), button_color = Color::hex(0x34495e),
                hover_color = Color::hex(0x4a6580);

struct Column {
    std::int64_t frame = -1;
    float used = 0;
};

void draw(Rect area, std::string_view text, Color background, Color ink) {
    UiBatch batch({}, {orthographic(Rect::between({}, graphics::target_size()))}, false);
    batch.add({.area = area,
               .shown = area,
               .top_color = background,
               .bottom_color = background,
               .corner_radius = corner_radius});
    const TextLayout layout(text, *Font::regular(), {font_size, area.width - 2 * margin});
    // The y axis points up, so a text 18 high in a row centred on y 100 starts at 109 and runs
    // down.
    const Vec2 origin(area.x + margin, area.centre().y + layout.size.y / 2);
    for (const TextLayout::Line& line : layout.lines) {
        batch.add(layout, line, origin + Vec2(line.start(0, 0), 0), font_size, ink, false);
    }
}

}  // namespace

void label(Rect area, std::string_view text, Color color) {
    draw(area, text, Color::clear, color);
}

void box(Rect area, std::string_view text) {
    draw(area, text, box_color, Color::white);
}

bool button(Rect area, std::string_view text) {
    const bool hovered = area.contains(input::cursor_position());
    draw(area, text, hovered ? hover_color : button_color, Color::white);
    return hovered && input::down(MouseButton::Left);
}

Rect next_row(float width) {
    Column& column = singleton<Column>();
    if (column.frame != time::frame()) column = {time::frame()};
    column.used += row_height + margin;
    // On a target 720 high the first row has y 688 and its top at 714, one margin below the edge;
    // the second has y 656.
    return {margin, static_cast<float>(graphics::target_size().y) - column.used, width, row_height};
}

}  // namespace engine::gui
