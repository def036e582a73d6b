#pragma once

#include <functional>
#include <string_view>

#include "engine/assets/bitmap.h"

namespace engine {

class Font;

/// Paints smooth shapes, text and icons over a bitmap, for the pictures that code makes. Needs no running engine.
class Painter {
public:
    explicit Painter(Bitmap& bitmap) : bitmap_(bitmap) {}

    /// Paints `color_at(pixel centre)` over every pixel.
    Painter& shade(const std::function<Color(Vec2)>& color_at);
    Painter& rect(Rect area, Color color, float corner_radius = 0);
    Painter& circle(Vec2 centre, float radius, Color color);
    /// `radius` is the outer one.
    Painter& ring(Vec2 centre, float radius, float thickness, Color color);
    Painter& line(Vec2 from, Vec2 to, float thickness, Color color);
    /// Centred on `centre`; in the default font when `font` is null.
    Painter& text(std::string_view text, Vec2 centre, float size, Color color, Font* font = nullptr);
    /// A glyph of the icon font by its name, such as "arrow_back".
    Painter& icon(std::string_view name, Vec2 centre, float size, Color color);

private:
    /// Paints where `distance` (in pixels, negative inside) says so, looking only within `area`.
    Painter& fill(Rect area, Color color, const std::function<float(Vec2)>& distance);
    void blend(int x, int y, Color color);

    Bitmap& bitmap_;
};

}  // namespace engine
