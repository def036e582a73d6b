/*
 * Turns boxes and lines of text into quads and submits them to the frame as draw commands. Each
 * addition first selects the texture, shader variant, clip and material it needs; if these match
 * the gathered quads it joins them, otherwise those are flushed first, which preserves the drawing
 * order. Glyphs come from a shared atlas that is filled on first use. What is left is submitted
 * when the batch is destroyed, so a batch's lifetime decides when its last quads are drawn.
 */
#include "engine/ui/ui_batch.h"

#include <unordered_map>

#include "engine/base/singleton.h"
#include "engine/render/frame.h"
#include "engine/render/storage.h"

namespace engine {
namespace {

/// The distance fields of all glyphs drawn so far, packed row by row into pages.
class GlyphAtlas {
public:
    struct Entry {
        std::shared_ptr<Texture> page;
        Rect uv;
    };

    const Entry& find(const Glyph& glyph) {
        // Entries are keyed by the glyph's address, so a glyph must stay where it is. References
        // to entries stay valid when the map grows.
        const auto [entry, is_new] = entries_.try_emplace(&glyph);
        if (is_new) entry->second = pack(glyph);
        return entry->second;
    }

private:
    static constexpr int page_side = 1024;

    Entry pack(const Glyph& glyph) {
        // A glyph 40 wide at x 1000 would pass 1024, so it starts a new row below the tallest
        // glyph of the current one, and the row height begins again at zero.
        if (pen_.x + glyph.size.x > page_side) pen_ = {0, pen_.y + std::exchange(row_height_, 0)};
        // Only the newest page is filled. Older pages stay alive through the entries that share
        // them.
        if (!page_ || pen_.y + glyph.size.y > page_side) {
            page_ = std::make_shared<Texture>();
            pen_ = {};
            row_height_ = 0;
        }
        page_->storage().write_glyph(Size(page_side), pen_, glyph.size, glyph.field.data());
        const Rect uv = Rect::between(Vec2(pen_) / float{page_side}, Vec2(pen_ + glyph.size) / float{page_side});
        // The extra pixel here and in the row height keeps neighbouring glyphs apart.
        pen_.x += glyph.size.x + 1;
        row_height_ = std::max(row_height_, glyph.size.y + 1);
        return {page_, uv};
    }

    std::unordered_map<const Glyph*, Entry> entries_;
    std::shared_ptr<Texture> page_;
    Size pen_;
    int row_height_ = 0;
};

}  // namespace

UiBatch::UiBatch(const Mat4& model, const Viewpoint& viewpoint, bool depth_test)
    : draw_{.model = model, .viewpoint = viewpoint}, shader_(Shader::find("UI")) {
    draw_.material = {.blend = Material::Blend::Alpha, .depth_test = depth_test, .depth_write = false};
}

UiBatch::~UiBatch() {
    flush();
}

void UiBatch::flush() {
    if (draw_.vertices.empty()) return;
    // The vertices are taken out first, so that copying the command copies only its state, which
    // stays in place for the next quads.
    std::vector<UiVertex> vertices = std::exchange(draw_.vertices, {});
    DrawCommand finished = draw_;
    finished.vertices = std::move(vertices);
    Frame::get().draw(std::move(finished));
}

void UiBatch::select(const std::shared_ptr<Texture>& texture, unsigned variant) {
    const Vec4 corners(clip.min(), clip.max());
    // Materials are compared by address. An empty batch always goes on to set its state, so the
    // first quad after a flush cannot inherit an old one.
    if (!draw_.vertices.empty() && draw_.material.main_texture == texture && draw_.variant == variant &&
        draw_.clip == corners && drawn_material_ == material) {
        return;
    }
    // This must come before the state changes, because the gathered quads belong to the old state.
    flush();
    drawn_material_ = material;
    draw_.variant = variant;
    draw_.clip = corners;
    draw_.material.main_texture = texture;
    draw_.material.shader = material && material->shader ? material->shader : shader_;
    draw_.material.uniforms = material ? material->uniforms : Uniforms();
}

bool UiBatch::may_be_seen(Rect area) const {
    constexpr float deep = 1e6f;
    const Bounds in_canvas = Bounds{Vec3(area.min(), 0), Vec3(area.max(), 0)}.transformed(to_canvas);
    // The great depth makes this a test of x and y alone, whatever the tilt of the area.
    if (!in_canvas.intersects({Vec3(clip.min(), -deep), Vec3(clip.max(), deep)})) return false;
    // A material's own shader may move what it draws.
    if (material && material->shader) return true;
    const Mat4 to_view = draw_.viewpoint.view_projection * draw_.model * to_canvas;
    std::array<Vec4, 4> corners;
    for (int i = 0; i < 4; ++i) corners[i] = to_view * Vec4(area.min() + area.size() * Vec2(i / 2, i % 2), 0, 1);
    // Out of view when all of it lies beyond one edge.
    for (int axis = 0; axis < 2; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            // Comparing with w instead of dividing by it keeps the test valid for corners behind
            // the camera. A corner with x 3 and w 2 lies beyond the right edge; the area is
            // dropped only if all four lie beyond the same edge.
            if (std::ranges::all_of(corners, [&](Vec4 corner) { return side * corner[axis] > corner.w; })) return false;
        }
    }
    return true;
}

void UiBatch::add_quad(Rect area, const std::function<UiVertex(Vec2)>& vertex_at, float slant, float baseline) {
    std::array<UiVertex, 4> corners;
    for (int i = 0; i < 4; ++i) {
        const Vec2 at = area.min() + area.size() * Vec2(i / 2, i % 2);
        corners[i] = vertex_at(at);
        // With slant 0.2 a corner 10 above the baseline moves 2 to the right, and one below it
        // moves left. The other attributes come from the upright position, so the picture leans
        // with the quad.
        corners[i].position = transform_point(to_canvas, {at.x + (at.y - baseline) * slant, at.y, 0});
    }
    // The corners run bottom left, top left, bottom right, top right, and the two triangles share
    // the diagonal between 1 and 2.
    for (const int i : {0, 1, 2, 2, 1, 3}) draw_.vertices.push_back(corners[i]);
}

void UiBatch::add(const Box& box) {
    if (box.shown.width <= 0 || box.shown.height <= 0 || (box.top_color.a <= 0 && box.bottom_color.a <= 0)) return;
    const bool is_plain = box.corner_radius <= 0 && box.border_width <= 0 && box.softness <= 0 && box.turn >= 1;
    select(box.texture, is_plain ? Shader::Storage::Plain : box.turn < 1 ? unsigned{Shader::Storage::Radial} : 0);

    // A shape's smooth edge needs room beyond it, except where a fill cuts it off.
    const float room = is_plain ? 0 : box.softness + 1.5f;
    // One for each axis on which the whole shape is shown, else zero. A shape of 100 by 20 shown
    // 60 wide gives (0, 1): the fill ends sharply at its right, while the top still gets its room.
    const Vec2 uncut(glm::greaterThanEqual(box.shown.size(), box.area.size()));
    const Vec2 half = box.area.size() * 0.5f;
    // The radius is held to half the shorter side, so 15 on a box of 40 by 20 becomes 10.
    const Vec4 shape(half, std::min({box.corner_radius, half.x, half.y}), box.border_width);
    add_quad(Rect::between(box.shown.min() - room, box.shown.max() + room * uncut), [&](Vec2 at) {
        const Vec2 fraction = (at - box.area.min()) / box.area.size();
        // In the room around the shape the fraction leaves 0 to 1, so it is clamped for the
        // colour.
        return UiVertex{.uv = box.uv.min() + box.uv.size() * fraction,
                        .color = mix(box.bottom_color, box.top_color, clamp01(fraction.y)),
                        .local = at - box.area.centre(),
                        .shape = shape,
                        .edge = {box.softness, box.turn}};
    });
}

namespace {

Color ink_of(const TextLayout::Character& character, Color color, bool halo) {
    // An own colour at opacity 0.5 in a text at 0.5 is drawn at 0.25.
    const auto& own = character.style.color;
    return halo || !own ? color : own->with_alpha(own->a * color.a);
}

}  // namespace

void UiBatch::add(const TextLayout& layout, const TextLayout::Line& line, Vec2 origin, float size, Color color,
                  bool halo) {
    // The lean of a face that has no italic of its own.
    constexpr float italic_slant = 0.2f;
    // Room around a line for what reaches beyond it: tall marks, slanted letters, the halo.
    constexpr float reach_ems = 2;
    if (color.a <= 0 || line.begin >= line.end) return;
    // A long text spills far out of sight, and drawing its hidden lines would cost every frame.
    const Vec2 start = origin + Vec2(0, layout.characters[line.begin].pen.y), reach(reach_ems * size);
    if (!may_be_seen(Rect::between(start - reach, start + Vec2(line.width, 0) + reach))) return;
    for (int i = line.begin; i < line.end; ++i) {
        const TextLayout::Character& character = layout.characters[i];
        const Glyph& glyph = character.face->glyph(character.code);
        // Glyphs without a distance field, having nothing to draw, take no place in the atlas.
        if (glyph.field.empty()) continue;
        const GlyphAtlas::Entry& packed = singleton<GlyphAtlas>().find(glyph);
        // Selected per character, because neighbouring glyphs may lie on different pages.
        select(packed.page, Shader::Storage::Glyphs);

        const Vec2 pen = origin + character.pen;
        const Rect area = Rect::between(pen + glyph.area.min() * size, pen + glyph.area.max() * size);
        const Color ink = ink_of(character, color, halo);
        const float slant = character.style.italic && !glyph.italic ? italic_slant : 0;
        // A mark leans with its letter, from the letter's baseline.
        const float baseline = character.base >= 0 ? origin.y + layout.characters[character.base].pen.y : pen.y;
        add_quad(
            area,
            [&](Vec2 at) {
                const Vec2 fraction = (at - area.min()) / area.size();
                return UiVertex{.uv = packed.uv.min() + packed.uv.size() * fraction,
                                .color = ink,
                                .local = fraction * Vec2(glyph.size) / float{Glyph::spread},
                                .edge = {halo ? 1 : 0, 1}};
            },
            slant, baseline);
    }
    // Underlines use another shader variant than glyphs, so they follow the whole line instead of
    // splitting its draw at each stretch.
    if (!halo) add_underlines(layout, line, origin, size, color);
}

void UiBatch::add_underlines(const TextLayout& layout, const TextLayout::Line& line, Vec2 origin, float size,
                             Color color) {
    // In ems, below the baseline.
    constexpr float underline_depth = 0.12f, underline_thickness = 0.06f;
    // At size 15 the thickness would be 0.9 and is raised to 1; at size 50 it is 3.
    const float thickness = std::max(1.0f, underline_thickness * size);
    for (int begin = line.begin; begin < line.end;) {
        const TextLayout::Character& first = layout.characters[begin];
        if (!first.style.underline || is_blank(first.code)) {
            ++begin;
            continue;
        }
        // A stretch of one colour, without the blanks at either end of it, and to the edge of its last letter rather
        // than of a mark drawn on that letter.
        int end = begin + 1, inked_end = begin + 1;
        // Any change of style ends the stretch. For "ab c " in one style `end` reaches 5 but
        // `inked_end` stops at 4, so the inner blank is underlined and the last one is not.
        for (; end < line.end && layout.characters[end].style == first.style; ++end) {
            const TextLayout::Character& character = layout.characters[end];
            if (!is_blank(character.code) && character.base < 0) inked_end = end + 1;
        }
        const TextLayout::Character& last = layout.characters[inked_end - 1];
        const Vec2 left = origin + first.pen - Vec2(0, underline_depth * size);
        const Rect area{left.x, left.y - thickness, last.pen.x + last.advance - first.pen.x, thickness};
        const Color ink = ink_of(first, color, false);
        add({.area = area, .shown = area, .top_color = ink, .bottom_color = ink});
        // Continuing from `end`, not `inked_end`, passes over the trailing blanks already
        // examined.
        begin = end;
    }
}

}  // namespace engine
