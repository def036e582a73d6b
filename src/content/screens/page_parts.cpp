/*
 * Builds the parts that the page scenes share, from the logo and cards to modals, paged grids and
 * the typing field. The builders add objects under a parent from the caller; some return the
 * object to build on, others store pointers to the parts in a screen or modal. Two small
 * components go on working after the build: one hides a placeholder once its picture has a
 * texture, the other keeps the caret at the end of the typed line.
 */
#include "content/screens/page.h"
#include "engine/assets/resources.h"
#include "screens/canvas/canvas_keyboard.h"
#include "screens/download/modals.h"
#include "screens/grid/canvas_grid_base.h"

namespace pellora::page {
namespace {

using namespace kit;

// Used by the card's stack and by card_row() alike, so that a row is as wide as the space between
// the paddings.
constexpr float card_padding = 32;

/// Hides its object once a raw image has something to show.
struct StandIn final : Component {
    Handle<RawImage> image;

    // Looks again on each late update, because a texture may arrive after the scene is built. It
    // only hides: nothing here brings the object back if the texture goes.
    void late_update() override {
        if (image && image->texture) object().set_active(false);
    }
};

/// Keeps a caret where the next typed letter goes, at the end of a line: on its right, or on its left when it reads
/// from the right. A line too long for its room runs out on the side where it begins.
struct TypedLine final : Component {
    Handle<Text> line;
    Handle<RectTransform> caret;

    void late_update() override {
        const float room = line->rect().size().x, width = line->preferred_width();
        // Counted in code points, not bytes: "né" is three bytes long, but its end is 2.
        const int end = static_cast<int>(to_utf32(line->shown_text()).size());
        const auto from_left_edge = [&] { return line->caret_position(end).x - line->rect().area().x; };
        // Measure from the left first, whatever the last update left behind, or a line already set
        // to the right would be judged by its shifted place. The caret is measured again below,
        // since a new alignment moves it.
        line->alignment = TextAnchor::MiddleLeft;
        // With a room of 620 and a line of 900, text that reads from the left ends at 900, past
        // 450, and is set to the right so that its end shows. Text that reads from the right ends
        // near 0 and stays as it is.
        if (width > room && from_left_edge() > width / 2) line->alignment = TextAnchor::MiddleRight;
        caret->set_anchored_position({from_left_edge() + 1, 0});
    }
};

// Reads the card's width when called, so the card must have its width by then; the row does not
// follow a later change.
Place card_row(const SceneObject& card, float height) {
    return sized(card.rect()->size().x - 2 * card_padding, height);
}

}  // namespace

SceneObject& logo(SceneObject& parent, const Place& where) {
    SceneObject& holder = group(parent, "logo", where);
    // Everything scales with the height: at 64 the emblem is 64 square, the name starts at 83.2
    // and its font size is 43.52.
    const float height = holder.rect()->size().y;
    picture(holder, "emblem", at(anchor::left, {}, Vec2(height))).texture =
        resources::load<Texture>("Textures/nofilter/app_icon");
    label(holder, "name", "Pellora", inset(height * 1.3f, 0, 0, 0), TextStyle::Heading, TextAnchor::MiddleLeft)
        .font_size = height * 0.68f;
    return holder;
}

SceneObject& card(SceneObject& parent, std::string name, float width) {
    SceneObject& object = panel(parent, std::move(name), at({}, {width, 0})).object();
    // The card is made with a height of 0, which `fit` leaves to the stack, so callers add rows
    // from top to bottom and give no positions.
    auto& stack = object.add<Stack>(Stack::Direction::Down, 14.0f);
    stack.padding = card_padding;
    stack.fit = true;
    return object;
}

Text& card_text(SceneObject& card, std::string name, std::string text, float height, TextStyle style) {
    Text& row = label(card, std::move(name), std::move(text), card_row(card, height), style);
    if (height > 2 * theme::title_size) row.line_spacing = 1.25f;
    return row;
}

void card_icon(SceneObject& card, std::string_view icon_name, Color color) {
    icon(card, "icon", icon_name, sized(56, 56), color);
}

SceneObject& card_buttons(SceneObject& card) {
    return row(card, "buttons", card_row(card, theme::control_height + theme::gap)).object();
}

void stand_in_for(RawImage& image, SceneObject& stand_in) {
    stand_in.add<StandIn>().image = &image;
}

RawImage& framed_picture(SceneObject& parent, std::string name, std::string_view icon_name, const Place& where,
                         float corner_radius) {
    Image& plate = shape(parent, "plate", where, theme::sunken, corner_radius);
    // A plate 100 high gets an icon of 45; one 300 high gets 96 instead of 135.
    const float icon_size = std::min(plate.rect().size().y * 0.45f, 96.0f);
    Text& stand_in = icon(plate.object(), "stand_in", icon_name, at({}, Vec2(icon_size)), theme::raised);
    RawImage& image = picture(parent, std::move(name), where);
    image.corner_radius = corner_radius;
    stand_in_for(image, stand_in.object());
    return image;
}

SceneObject& choice(SceneObject& parent, std::string event, std::string_view icon_name, std::string title,
                    std::string note) {
    SceneObject& object = tile(parent, std::move(event), sized(280, 240)).object();
    Text& symbol = icon(object, "Icon", icon_name, at(anchor::top, {0, -36}, {88, 88}), theme::accent_bright);
    stand_in_for(picture(object, "picture", top_band(12, 128, 12), RawImage::Fit::Contain), symbol.object());
    // Counted from the bottom of the tile's 240, the note takes 16 to 60, the title 62 to 96 and
    // the picture 100 to 228, so none of them overlap.
    label(object, "Text", std::move(title), bottom_band(62, 34, 16), TextStyle::Heading);
    Text& small_print =
        label(object, "note", std::move(note), bottom_band(16, 44, 20), TextStyle::Caption, TextAnchor::UpperCenter);
    small_print.font_size = 16;
    return object;
}

SceneObject& option(SceneObject& parent, std::string event, std::string text, const Place& where) {
    Image& plate = shape(parent, "option", where, theme::raised, theme::control_radius);
    SceneObject& object =
        tile(plate.object(), std::move(event), at({}, plate.rect().size()), ButtonStyle::Primary).object();
    label(object, "Text", std::move(text), fill(6)).font_size = 16;
    // Catches the pointer while the button's own image is disabled.
    shape(object, "area", fill(), Color::clear).raycast_target = true;
    // This is the tile, not its plate: hiding the returned object leaves the plate on view.
    return object;
}

void add_download_modal(canvas_base& screen) {
    SceneObject& root = group(screen.object(), "modal_download_root");
    SceneObject& box = card(root, "card", 460);
    auto& modal = root.add<modal_download_root>();
    card_icon(box, "cloud_download");
    card_text(box, "title", "Downloading", 32, TextStyle::Heading);
    modal.download_slider = &progress_bar(box, "modal_slider", card_row(box, 10));
    SceneObject& figures = group(box, "figures", card_row(box, 24));
    modal.download_text = &label(figures, "size", "", fill(), TextStyle::Body, TextAnchor::MiddleLeft);
    modal.download_queue_text = &label(figures, "queue", "", fill(), TextStyle::Body, TextAnchor::MiddleRight);
    root.set_active(false);
    screen.modal_download_root = &root;
}

SceneObject& add_update_modal(SceneObject& canvas) {
    SceneObject& root = scrim(canvas, "modal_update_root").object();
    SceneObject& box = card(root, "card", 720);
    auto& modal = root.add<modal_update_root>();
    card_icon(box, "system_update");
    modal.text_main = &card_text(box, "text_main", "", 116);
    SceneObject& buttons = card_buttons(box);
    modal.on_skip = &button(buttons, "on_skip", "Skip", sized(150)).object();
    modal.on_download = &button(buttons, "on_download", "Update", sized(180), ButtonStyle::Primary).object();
    root.set_active(false);
    return root;
}

Grid paged_grid(SceneObject& body) {
    const Vec2 size(52);
    return {
        group(body, "scroll_contents", at({0, 8}, {800, 460})),
        icon_button(body, "on_page_previous", "chevron_left", at({-424, 8}, size)).object(),
        icon_button(body, "on_page_next", "chevron_right", at({424, 8}, size)).object(),
    };
}

// `Grid` refers to scene objects, so the pointers stored here stay good after the local `grid` is
// gone.
void paged_grid(PagedGrid& screen, SceneObject& body) {
    const Grid grid = paged_grid(body);
    screen.scroll_contents = &grid.scroll_contents;
    screen.on_page_previous_object = &grid.previous;
    screen.on_page_next_object = &grid.next;
}

Place list_place(float top) {
    constexpr float width_with_scroll_bar = 736, bottom = 16;
    // Stretched from the parent's bottom to its top, so the height is a difference: with a `top`
    // of 100, a parent 500 high gives a list of 384 that ends 16 above the bottom.
    return {anchor::bottom, anchor::top, anchor::top, {0, -top}, {width_with_scroll_bar, -top - bottom}};
}

void keyboard(canvas_keyboard& screen, const Page& page, std::string placeholder) {
    // The keys count from the middle of the canvas, so the field does too.
    panel(page.content, "keyboard", at({0, -28}, {704, 356}));
    // Lies 24 inside the panel at the top and sides: the panel's top edge is at 150 and the
    // field's at 126, and the widths differ by 48.
    SceneObject& field =
        shape(page.content, "field", at({0, 98}, {656, 56}), theme::sunken, theme::control_radius).object();
    SceneObject& room = group(field, "room", inset(16, 0, 16, 0));
    // The typed line is allowed to spill, so this is what keeps a long one inside the field.
    room.add<Clip>();
    const auto line = [&](std::string name, std::string text) -> Text& {
        // The 4 units on the right leave room for the caret when a long line ends at that edge.
        Text& shown =
            label(room, std::move(name), std::move(text), inset(0, 0, 4, 0), TextStyle::Body, TextAnchor::MiddleLeft);
        shown.font_size = theme::heading_size;
        return shown;
    };
    Text& hint = line("placeholder_text", std::move(placeholder));
    hint.color = theme::text_muted;
    // Replaces the place that `line` gave it, so that the hint starts clear of the caret.
    place(hint.object(), inset(8, 0, 0, 0));
    Text& typed = line("input_text", "");
    typed.wrap = false;
    typed.overflow = Text::Overflow::Spill;
    auto& typing = room.add<TypedLine>();
    typing.line = &typed;
    typing.caret = &shape(room, "caret", at(anchor::left, {}, {2, 28}), theme::accent_bright).rect();

    screen.full_en = &group(page.content, "full_en");
    screen.full_en_shift = &group(page.content, "full_en_shift");
    screen.full_en_special = &group(page.content, "full_en_special");
}

}  // namespace pellora::page
