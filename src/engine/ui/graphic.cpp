/*
 * Turns the fields of images, pictures and texts into entries of a `UiBatch`, placed in the
 * rectangle of their object. Text goes through stages that each keep their last result: `styled`
 * reads the markup, `whole_laid_out` lays all of it out, and `refresh_layout` shrinks or shortens
 * it to fit. Each stage compares the current fields with those it last worked from, so fields can
 * be set directly. `caret_position` and `draw` refresh the layout first, because `line_origin`
 * reads it.
 */
#include "engine/ui/graphic.h"

#include "engine/base/strings.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_batch.h"

namespace engine {

RectTransform& Graphic::rect() const {
    return object().rect() ? *object().rect() : object().add<RectTransform>();
}

void Image::draw(UiBatch& batch) {
    const Rect area = rect().area();
    const float amount = fill == Fill::Whole ? 1 : clamp01(fill_amount);
    if (amount == 0) return;
    // `area` stays whole while `shown` is cut: a 200 wide image filled horizontally to 0.25 shows
    // its left 50 units. A radial fill leaves both alone and goes into `turn`.
    batch.add({.area = area,
               .shown = {area.x, area.y, area.width * (fill == Fill::Horizontal ? amount : 1),
                         area.height * (fill == Fill::Vertical ? amount : 1)},
               .top_color = color,
               .bottom_color = bottom_color.value_or(color),
               .texture = sprite,
               .corner_radius = corner_radius,
               .border_width = border_width,
               .softness = softness,
               .turn = fill == Fill::Radial ? amount : 1});
}

void RawImage::draw(UiBatch& batch) {
    Rect area = rect().area(), uv = uv_rect;
    if (!texture || texture->width() == 0 || area.width <= 0 || area.height <= 0) return;
    // How far each axis stretches the picture; `abs` allows for a mirrored `uv_rect`. A 100 by 100
    // picture in a 200 by 100 rectangle has a zoom of (2, 1): Contain draws it 100 by 100 in the
    // middle, and Cover shows the middle half of its height.
    const Vec2 zoom = area.size() / glm::abs(Vec2(texture->size()) * uv.size());
    if (fit == Fit::Contain) area = Rect::around(area.centre(), area.size() / zoom * std::min(zoom.x, zoom.y));
    if (fit == Fit::Cover) uv = Rect::around(uv.centre(), uv.size() * zoom / std::max(zoom.x, zoom.y));
    batch.add({area, area, color, color, texture, uv, corner_radius});
}

Font& Text::face() const {
    return font ? *font : *Font::regular();
}

const StyledText& Text::styled() const {
    // A count of zero forces the first reading, even of an empty text that equals the empty copy.
    if (reading_.count == 0 || reading_.text != text || reading_.rich_text != rich_text) {
        reading_.styled = rich_text ? StyledText::parse(text) : StyledText::plain(text);
        reading_.text = text;
        reading_.rich_text = rich_text;
        ++reading_.count;
    }
    return reading_.styled;
}

std::string Text::shown_text() const {
    return styled().text;
}

TextLayout Text::lay_out(const StyledText& shown, float size, std::optional<float> width) const {
    return {shown, face(), {.size = size, .wrap_width = width, .line_spacing = line_spacing}};
}

Text::Inputs Text::inputs(std::optional<float> width) const {
    // Brings the count up to date before it is used below, where it stands for the text and its
    // markup.
    styled();
    return {reading_.count, font, TextLayout::shaper, font_size, line_spacing, width};
}

std::shared_ptr<const TextLayout> Text::whole_laid_out(std::optional<float> width) const {
    // Only the latest width is kept, so measuring at alternating widths lays out anew each time.
    if (Inputs wanted = inputs(width); wanted != measured_for_ || !measured_) {
        measured_ = std::make_shared<const TextLayout>(lay_out(styled(), font_size, width));
        measured_for_ = std::move(wanted);
    }
    return measured_;
}

float Text::preferred_width() const {
    return whole_laid_out(std::nullopt)->size.x;
}

float Text::preferred_height() const {
    return measure(rect().size().x).y;
}

Vec2 Text::measure(float max_width) const {
    return whole_laid_out(wrap ? std::optional(max_width) : std::nullopt)->size;
}

void Text::refresh_layout() {
    const Vec2 room = rect().size();
    const std::optional<float> width = wrap ? std::optional(room.x) : std::nullopt;
    Room wanted{inputs(width), room, overflow};
    if (wanted == laid_out_for_ && layout_ && !layout_->lines.empty()) return;
    laid_out_for_ = std::move(wanted);

    const StyledText& whole = styled();
    // A single line is judged by its width alone. Several lines may be too high by 0.3 of the font
    // size: 6 units at size 20.
    const auto fits = [&] {
        // The space above and below the letters of a line may hang over.
        return layout_->size.x <= room.x + 0.5f &&
               (layout_->lines.size() == 1 || layout_->size.y <= room.y + shown_size_ * 0.3f);
    };
    const auto show = [&](const StyledText& shown) {
        layout_ = std::make_shared<const TextLayout>(lay_out(shown, shown_size_, width));
        return fits();
    };
    shown_size_ = font_size;
    layout_ = whole_laid_out(width);
    if (fits() || overflow == Overflow::Spill) return;

    constexpr float shrink_step = 0.93f;
    // Stops before a step would reach half the size: from 16, it stays above 8. Text that is still
    // too large is then shortened at the last size tried.
    while (overflow == Overflow::Shrink && shown_size_ * shrink_step > font_size / 2) {
        shown_size_ *= shrink_step;
        if (show(whole)) return;
    }
    const auto show_first = [&](std::size_t count) { return show(whole.shortened(count)); };
    std::size_t fitting = 0;
    // Halves between a count taken to fit and the full length, which has already failed.
    for (std::size_t too_many = to_utf32(whole.text).size(); fitting + 1 < too_many;) {
        const std::size_t count = (fitting + too_many) / 2;
        (show_first(count) ? fitting : too_many) = count;
    }
    // The last count tried may have been one that did not fit, so the chosen one is laid out
    // again.
    show_first(fitting);
}

Vec2 Text::towards() const {
    // Relies on `TextAnchor` listing three columns row by row: MiddleRight is 5, which gives
    // column 2 and row 1, and so (1, 0.5).
    const int cell = std::clamp(static_cast<int>(alignment), 0, 8);
    return Vec2(cell % 3, cell / 3) * 0.5f;
}

Vec2 Text::line_origin(const TextLayout::Line& line) const {
    const Rect area = rect().area();
    // y points up, so the text starts below the top edge by its share of the spare height: 40 high
    // in 100, centred, it starts 30 down. Text higher than the rectangle gives a negative share
    // and hangs out.
    return {area.x + line.start(area.width, towards().x), area.max().y - (area.height - layout_->size.y) * towards().y};
}

Vec2 Text::caret_position(int index) {
    refresh_layout();
    const TextLayout::Line& line = layout_->lines[layout_->line_of(index)];
    Vec2 caret = line_origin(line) + layout_->caret_position(index);
    // The blanks that end a line hang out of it. On a side that the alignment holds, a character typed after them
    // appears at the rectangle's edge, and the rest moves away from it.
    const Rect area = rect().area();
    if (towards().x == 0) caret.x = std::max(caret.x, area.x);
    if (towards().x == 1) caret.x = std::min(caret.x, area.max().x);
    return caret;
}

void Text::draw(UiBatch& batch) {
    if (text.empty() || color.a <= 0 || font_size <= 0) return;
    refresh_layout();
    // The halos of all lines go first, so that none covers the letters of a neighbouring line.
    // Their alpha is multiplied by the text's, so both fade together.
    for (const bool halo : {true, false}) {
        const Color ink = halo ? outline_color.with_alpha(outline_color.a * color.a) : color;
        for (const TextLayout::Line& line : layout_->lines) {
            batch.add(*layout_, line, line_origin(line), shown_size_, ink, halo);
        }
    }
}

}  // namespace engine
