/*
 * Paints by signed distance: each shape gives `fill` a function that measures how far a point is
 * from its edge, `fill` turns that into coverage with a soft edge, and `blend` lays the colour
 * over the bitmap. A circle is a rectangle with full corners, and an icon is text in another font.
 * Text takes its distances from the glyphs' stored fields. Pixels change at once, so later calls
 * paint over earlier ones, and each call returns the painter for chaining.
 */
#include "engine/assets/painter.h"

#include <algorithm>

#include "engine/text/text_layout.h"

namespace engine {
namespace {

/// The distance to the glyph's outline in pixels of its field, negative inside; `at` in fractions of the field.
float glyph_distance(const Glyph& glyph, Vec2 at) {
    // Samples sit at the centres of the field's pixels, hence the half. In a field 32 wide, 0.5
    // becomes 15.5, midway between samples 15 and 16, and `t` then weighs the four neighbours.
    const Vec2 position = at * Vec2(glyph.size) - 0.5f;
    const Size corner(glm::floor(position));
    const auto texel = [&](int dx, int dy) -> float {
        // Beyond the border the edge sample is repeated, which keeps the index inside the field.
        const Size p = glm::clamp(corner + Size(dx, dy), Size(), glyph.size - 1);
        return glyph.field[p.y * glyph.size.x + p.x];
    };
    const Vec2 t = position - Vec2(corner);
    const float value = glm::mix(glm::mix(texel(0, 0), texel(1, 0), t.x), glm::mix(texel(0, 1), texel(1, 1), t.x), t.y);
    // A stored 127.5 is the outline, 255 lies `spread` inside (negative) and 0 lies `spread`
    // outside.
    return (1 - value / 127.5f) * Glyph::spread;
}

}  // namespace

Painter& Painter::shade(const std::function<Color(Vec2)>& color_at) {
    for (int y = 0; y < bitmap_.height(); ++y) {
        for (int x = 0; x < bitmap_.width(); ++x) blend(x, y, color_at(Vec2(x, y) + 0.5f));
    }
    return *this;
}

Painter& Painter::rect(Rect area, Color color, float corner_radius) {
    // A larger radius than half the shorter side would turn the inner box below inside out.
    const float radius = std::min({corner_radius, area.width / 2, area.height / 2});
    return fill(area, color, [&](Vec2 p) {
        // Measures from the box shrunk by the radius, then takes the radius off again. For 100 by
        // 40 with radius 10, a point 55 right of the centre gives (15, -10), so 15 + 0 - 10 = 5
        // pixels outside. The `min` term gives the depth inside.
        const Vec2 beyond = glm::abs(p - area.centre()) - area.size() * 0.5f + radius;
        return glm::length(glm::max(beyond, 0.0f)) + std::min(std::max(beyond.x, beyond.y), 0.0f) - radius;
    });
}

Painter& Painter::circle(Vec2 centre, float radius, Color color) {
    return rect(Rect::around(centre, Vec2(2 * radius)), color, radius);
}

Painter& Painter::ring(Vec2 centre, float radius, float thickness, Color color) {
    // Measures from the middle of the band. With radius 10 and thickness 4 that is at 8, so a
    // point 9 from the centre gives 1 - 2 = -1, inside.
    return fill(Rect::around(centre, Vec2(2 * radius)), color,
                [&](Vec2 p) { return std::abs(glm::distance(p, centre) - radius + thickness / 2) - thickness / 2; });
}

Painter& Painter::line(Vec2 from, Vec2 to, float thickness, Color color) {
    const Vec2 along = to - from;
    return fill(Rect::between(glm::min(from, to) - thickness, glm::max(from, to) + thickness), color, [&](Vec2 p) {
        // The nearest point on the segment, as a fraction of its length; clamping it gives the
        // line round ends.
        const float t = clamp01(glm::dot(p - from, along) / glm::dot(along, along));
        return glm::distance(p, from + along * t) - thickness / 2;
    });
}

Painter& Painter::text(std::string_view text, Vec2 centre, float size, Color color, Font* font) {
    Font& face = font ? *font : *Font::regular();
    const TextLayout layout(text, face, {.size = size});
    for (const TextLayout::Line& line : layout.lines) {
        // Each line is centred by its own width, while the block is centred by its whole height.
        const Vec2 origin = centre + Vec2(-line.width, layout.size.y) * 0.5f;
        for (int i = line.begin; i < line.end; ++i) {
            const Glyph& glyph = layout.characters[i].face->glyph(layout.characters[i].code);
            if (glyph.field.empty()) continue;
            const Vec2 pen = origin + layout.characters[i].pen;
            const Rect area = Rect::between(pen + glyph.area.min() * size, pen + glyph.area.max() * size);
            fill(area, color, [&](Vec2 p) {
                // The field measures in its own pixels, so the distance is scaled to those of the
                // bitmap; otherwise edges would be too soft or too hard at other sizes.
                return glyph_distance(glyph, (p - area.min()) / area.size()) * size / Glyph::pixels_per_em;
            });
        }
    }
    return *this;
}

Painter& Painter::icon(std::string_view name, Vec2 centre, float size, Color color) {
    return text(Font::icon(name), centre, size, color, Font::icons().get());
}

Painter& Painter::fill(Rect area, Color color, const std::function<float(Vec2)>& distance) {
    // One pixel of margin leaves room for the soft edge, and clipping to the bitmap means that
    // shapes may lie partly or wholly outside.
    const Size first = glm::max(Size(glm::floor(area.min())) - 1, 0);
    const Size last = glm::min(Size(glm::ceil(area.max())), bitmap_.size() - 1);
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            // Coverage is full from half a pixel inside, half on the edge itself and nothing from
            // half a pixel outside.
            blend(x, y, color.with_alpha(color.a * clamp01(0.5f - distance(Vec2(x, y) + 0.5f))));
        }
    }
    return *this;
}

// Colours are not premultiplied, so the mix is weighed by the new colour's share of the resulting
// alpha. Half-opaque paint over an opaque pixel mixes by 0.5 / 1; over a clear one by 0.5 / 0.5,
// which takes the new colour whole.
void Painter::blend(int x, int y, Color color) {
    const Color below = bitmap_.pixel(x, y);
    const float alpha = color.a + below.a * (1 - color.a);
    // Clear pixels take the colour too, so that filtering does not darken an edge.
    bitmap_.set_pixel(x, y, (alpha > 0 ? mix(below, color, color.a / alpha) : color).with_alpha(alpha));
}

}  // namespace engine
