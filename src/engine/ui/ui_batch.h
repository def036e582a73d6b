#pragma once

#include <functional>

#include "engine/render/commands.h"
#include "engine/text/text_layout.h"

namespace engine {

class Canvas;
class Graphic;

inline constexpr Rect unclipped{-1e6f, -1e6f, 2e6f, 2e6f};

inline bool is_layer_in(std::uint32_t mask, int layer) {
    return mask >> (layer & 31) & 1;
}

/// Gathers the quads of one canvas into as few draws as their order allows.
class UiBatch {
public:
    struct Box {
        /// The shape, and the part of it that is drawn.
        Rect area, shown;
        Color top_color, bottom_color;
        std::shared_ptr<Texture> texture;
        Rect uv{0, 0, 1, 1};
        float corner_radius = 0, border_width = 0, softness = 0;
        /// The part of the turn that is drawn, clockwise from the top.
        float turn = 1;
    };

    UiBatch(const Mat4& model, const Viewpoint& viewpoint, bool depth_test);
    ~UiBatch();

    // These hold for what is added next.
    Mat4 to_canvas;
    Rect clip = unclipped;
    const Material* material = nullptr;

    void add(const Box& box);
    /// The characters of one line, each with its face and style; `origin` is where the layout's (0, 0) lies. A halo
    /// goes beneath the text, all in `color`; otherwise a stretch of a colour of its own keeps `color`'s opacity.
    void add(const TextLayout& layout, const TextLayout::Line& line, Vec2 origin, float size, Color color, bool halo);

private:
    void select(const std::shared_ptr<Texture>& texture, unsigned variant);
    /// Whether any of that area, in the space of what is added next, can show: it is within `clip` and in view.
    bool may_be_seen(Rect area) const;
    /// A positive `slant` leans the quad to the right above `baseline`.
    void add_quad(Rect area, const std::function<UiVertex(Vec2)>& vertex_at, float slant = 0, float baseline = 0);
    void add_underlines(const TextLayout& layout, const TextLayout::Line& line, Vec2 origin, float size, Color color);
    void flush();

    DrawCommand draw_;
    std::shared_ptr<Shader> shader_;
    const Material* drawn_material_ = nullptr;
};

/// Visits a canvas's live graphics in drawing order, with each one's matrix and clip in the canvas's space.
void for_each_graphic(const Canvas& canvas, const std::function<void(Graphic&, const Mat4&, Rect)>& visit);
void draw_canvas(const Canvas& canvas, const Viewpoint& viewpoint, std::uint32_t culling_mask);

// Stages of the frame.
void fit_screen_canvases();
void apply_layouts();
void draw_screen_canvases();

}  // namespace engine
