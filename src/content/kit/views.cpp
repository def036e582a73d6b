// The kit's containers, and its widgets that only show something.

#include "content/kit/kit.h"
#include "engine/assets/painter.h"
#include "engine/base/time.h"

namespace pellora::kit {
namespace {

// Scaling by the frame time keeps the speed the same at any frame rate: 5.5 degrees a frame at 60
// frames per second.
class Spin final : public Component {
    void update() override {
        constexpr float degrees_per_second = 330;
        object().rotate(euler(0, 0, -degrees_per_second * time::delta()));
    }
};

constexpr int painted_side = 192;
const Vec2 painted_centre(painted_side / 2);

}  // namespace

// Call it once per object: an existing RectTransform is reused, but a Canvas is added each time.
// The reference size is set before the canvas is fitted to the screen.
Canvas& canvas(SceneObject& object, Canvas::Mode mode) {
    object.get_or_add<RectTransform>().size_delta = theme::canvas_size;
    auto& canvas = object.add<Canvas>(mode);
    canvas.reference_size = theme::canvas_size;
    canvas.fit_to_screen();
    return canvas;
}

// The other widgets here get their object from this. It is placed before any component is added,
// so callers can read its rectangle's size straight away.
SceneObject& group(SceneObject& parent, std::string name, const Place& where) {
    SceneObject& object = parent.add_child(std::move(name));
    place(object, where);
    return object;
}

Stack& column(SceneObject& parent, std::string name, const Place& where, float spacing) {
    return group(parent, std::move(name), where).add<Stack>(Stack::Direction::Down, spacing);
}

Stack& row(SceneObject& parent, std::string name, const Place& where, float spacing) {
    return group(parent, std::move(name), where).add<Stack>(Stack::Direction::Right, spacing);
}

Image& panel(SceneObject& parent, std::string name, const Place& where) {
    Image& surface = shape(parent, std::move(name), where, theme::surface, theme::panel_radius);
    surface.raycast_target = true;
    // A second Image on the same object draws the outline. The caller gets the first, so
    // recolouring the result leaves the rim as it is.
    auto& rim = surface.object().add<Image>();
    rim.color = theme::outline;
    rim.corner_radius = theme::panel_radius;
    rim.border_width = 1;
    return surface;
}

// It fills its parent, so it covers the whole canvas only when added directly to the canvas
// object.
Image& scrim(SceneObject& parent, std::string name) {
    Image& sheet = shape(parent, std::move(name), fill(), theme::scrim);
    sheet.raycast_target = true;
    return sheet;
}

ScrollView& scroll_view(SceneObject& parent, std::string name, const Place& where, bool vertical) {
    // An invisible image over the whole view, so that the pointer also finds it in the gaps
    // between items.
    Image& catcher = shape(parent, std::move(name), where, Color::clear);
    catcher.raycast_target = true;
    SceneObject& object = catcher.object();
    object.add<Clip>();
    auto& view = object.add<ScrollView>();
    view.vertical = vertical;
    // Starts as large as the view is at this moment. Being pinned by its top left corner, it grows
    // to the right and downwards when the caller resizes it.
    view.content = group(object, "Contents", at(anchor::top_left, {}, object.rect()->size())).rect();

    constexpr float thickness = 5;
    // The thumb lies one unit inside the right or bottom edge. Its size along the scrolling axis
    // is zero relative to its anchors, which span that edge.
    const Place edge = vertical ? Place{{1, 0}, {1, 1}, anchor::right, {-1, 0}, {thickness, 0}}
                                : Place{{0, 0}, {1, 0}, anchor::bottom, {0, 1}, {0, thickness}};
    view.thumb = &shape(object, "Thumb", edge, theme::text_muted.with_alpha(0.5f), Image::round).rect();
    return view;
}

Text& label(SceneObject& parent, std::string name, std::string text, const Place& where, TextStyle style,
            TextAnchor alignment) {
    // Indexed by TextStyle, so the order must match the enum's. The font choice below relies on
    // that order too: Title and Heading come first and are bold.
    constexpr float sizes[] = {theme::title_size, theme::heading_size, theme::body_size, theme::caption_size};
    auto& label = group(parent, std::move(name), where).add<Text>();
    label.text = std::move(text);
    label.font = style <= TextStyle::Heading ? Font::bold() : Font::regular();
    label.font_size = sizes[static_cast<int>(style)];
    label.color = style == TextStyle::Caption ? theme::text_muted : theme::text;
    label.alignment = alignment;
    label.overflow = Text::Overflow::Shrink;
    return label;
}

Text& icon(SceneObject& parent, std::string name, std::string_view icon_name, const Place& where, Color color) {
    auto& glyph = group(parent, std::move(name), where).add<Text>();
    glyph.text = Font::icon(icon_name);
    glyph.font = Font::icons();
    // Read once, here: a place 40 high gives a font size of 40, and resizing the object later does
    // not change it.
    glyph.font_size = glyph.rect().size().y;
    glyph.color = color;
    glyph.wrap = false;
    return glyph;
}

// Leaves raycast_target at its default; widgets that must catch the pointer switch it on
// themselves.
Image& shape(SceneObject& parent, std::string name, const Place& where, Color color, float corner_radius) {
    auto& image = group(parent, std::move(name), where).add<Image>();
    image.color = color;
    image.corner_radius = corner_radius;
    return image;
}

RawImage& picture(SceneObject& parent, std::string name, const Place& where, RawImage::Fit fit) {
    auto& image = group(parent, std::move(name), where).add<RawImage>();
    image.fit = fit;
    return image;
}

Slider& progress_bar(SceneObject& parent, std::string name, const Place& where) {
    SceneObject& track = shape(parent, std::move(name), where, theme::outline, Image::round).object();
    auto& bar = track.add<Slider>();
    bar.interactable = false;
    // Begins with no width at the track's left edge, over its full height, and is handed to the
    // slider as its fill.
    bar.fill = &shape(track, "Fill", {{0, 0}, {0, 1}, anchor::centre}, theme::accent_bright, Image::round).rect();
    return bar;
}

Image& spinner(SceneObject& parent, std::string name, const Place& where) {
    // It turns about its pivot, which has to be its middle.
    Place centred = where;
    // Moves the position along with the pivot, so the arc stays where the caller put it. For a
    // pivot of (0, 1) and a size of 40 by 40 the shift is (20, -20). This assumes anchors that
    // meet in one point, where size is the full size.
    centred.position += (anchor::centre - where.pivot) * where.size;
    centred.pivot = anchor::centre;
    Image& arc = shape(parent, std::move(name), centred, theme::accent_bright, Image::round);
    arc.border_width = arc.rect().size().y / 10;
    // The arc covers 72 percent of the ring; without the gap its turning could not be seen.
    arc.fill = Image::Fill::Radial;
    arc.fill_amount = 0.72f;
    arc.object().add<Spin>();
    return arc;
}

std::shared_ptr<Texture> badge_texture(std::string_view icon_name, Color disc) {
    // The disc's radius is 80.64 pixels, which leaves 15.36 for the shadow up to the bitmap's
    // edge.
    constexpr float radius = painted_side * 0.42f, shadow_width = painted_side * 0.5f - radius;
    Bitmap bitmap(Size(painted_side), Color::clear);
    // Painted from back to front: shadow, white disc, then the coloured disc at nine tenths of the
    // radius, which leaves a white rim about 8 pixels wide, and the icon on top.
    Painter(bitmap)
        .shade([](Vec2 at) {
            // One at the disc's rim and zero at the bitmap's edge. Squaring it softens the shadow:
            // halfway out, 0.5 gives an alpha of 0.095.
            const float nearness = clamp01(1 - (glm::distance(at, painted_centre) - radius) / shadow_width);
            return Color::black.with_alpha(0.38f * nearness * nearness);
        })
        .circle(painted_centre, radius, Color::white)
        .circle(painted_centre, radius * 0.9f, disc)
        .icon(icon_name, painted_centre, radius * 1.12f, Color::white);
    return Texture::create(std::move(bitmap));
}

}  // namespace pellora::kit
