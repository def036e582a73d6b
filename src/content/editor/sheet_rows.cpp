// The tabs and rows of the property sheet, and the items of its pickers.

#include "content/editor/sheet_rows.h"

#include "content/screens/page.h"
#include "editor/home/canvas_grid_editor.h"
#include "engine/scene/template.h"

namespace pellora {
namespace {

using namespace kit;

/// At the sheet's scale a row is as long as `PropertyManager::slider_length`.
const Vec2 row_size{800.0f / 3, 34};
// Both picker items take this size: wider and lower than a row, 400 by 28 against about 267 by 34.
const Vec2 item_size{400, 28};

// `left` and `right` are margins from the parent's edges, not positions, and the text fills the
// parent's whole height. A text too long for its space stays on one line and ends in an ellipsis.
Text& line(SceneObject& parent, std::string text, float left, float right) {
    Text& shown =
        label(parent, "Text", std::move(text), inset(left, 0, right, 0), TextStyle::Body, TextAnchor::MiddleLeft);
    shown.wrap = false;
    shown.overflow = Text::Overflow::Ellipsis;
    return shown;
}

// The object itself becomes the button, instead of getting one as a child, so a template's root
// can be pressed over its whole area.
void pressable(SceneObject& root, const Place& where, ButtonStyle style = ButtonStyle::Secondary) {
    place(root, where);
    make_tile(root, style);
}

// The icon takes the last 30 units of the row, 22 for itself and 8 for the margin. Texts beside it
// therefore keep a right margin of 34.
Text& row_icon(SceneObject& row, std::string_view icon_name, Color color = theme::text_muted) {
    return icon(row, "Icon", icon_name, at(anchor::right, {-8, 0}, {22, 22}), color);
}

/// The sheet sets the control itself when the row is pressed.
template <class Shown>
Shown& passive(SceneObject& row) {
    auto& control = row.add<Shown>();
    // The row's own button, added by `pressable`, takes the press. The control beside it only
    // shows a value, so it must answer neither to the screen nor to a pointer in the world.
    control.interactable = control.mouse_in_world = false;
    return control;
}

// The builder runs long after this call has returned, so it captures by value. That copies only
// the pointers: `text` and `icon_name` must point to strings that last, as literals do. The name
// "file" gives "Prefabs/property/on_property_file".
void define_text_row(const char* name, const char* text, const char* icon_name,
                     ButtonStyle style = ButtonStyle::Secondary) {
    Template::define(concat("Prefabs/property/on_property_", name), [=](SceneObject& root) {
        pressable(root, at({}, row_size), style);
        line(root, text, 12, 34);
        row_icon(root, icon_name, style == ButtonStyle::Danger ? theme::text : theme::text_muted);
    });
}

// An empty text still makes the row's "Text" object, only blank, so all these rows have the same
// parts.
void define_text_rows() {
    define_text_row("text", "", "edit");
    define_text_row("option", "", "expand_more");
    define_text_row("file", "None", "folder_open");
    define_text_row("media", "None", "panorama");
    define_text_row("position", "Move", "open_with");
    define_text_row("position_3d", "", "3d_rotation");
    define_text_row("convert", "Convert to another kind", "swap_horiz");
    define_text_row("remove", "Remove", "delete", ButtonStyle::Danger);
}

void build_toggle_row(SceneObject& root) {
    pressable(root, at({}, row_size));
    // Makes one complete view of the row, text and icon, for one state of the toggle. `name` is
    // both the object's name and the text shown, so changing one changes the other.
    const auto state = [&](const char* name, std::string_view icon_name, Color color) {
        SceneObject& view = group(root, name);
        line(view, name, 12, 34);
        row_icon(view, icon_name, color);
        return &view;
    };
    auto& toggle = passive<Toggle>(root);
    toggle.on_view = state("On", "check_box", theme::accent_bright);
    toggle.off_view = state("Off", "check_box_outline_blank", theme::text_muted);
}

void build_color_row(SceneObject& root) {
    pressable(root, at({}, row_size));
    // The right margin of 38 clears the icon, and 7 above and below leave a swatch 20 high in a
    // row of 34.
    RawImage& swatch = picture(root, "swatch", inset(8, 7, 38, 7));
    swatch.texture = Texture::solid(Color::white);
    swatch.corner_radius = 5;
    row_icon(root, "palette");
}

void build_row_label(SceneObject& root) {
    // The pivot lies at 0.82 of the width, so about 135 of the 165 units stand to the left of the
    // label's origin and 30 to the right.
    place(root, {anchor::centre, anchor::centre, {0.82f, 0.5f}, {}, {165, row_size.y}});
    line(root, "", 0, 0).color = theme::text_muted;
}

void build_tab(SceneObject& root) {
    pressable(root, at({}, {76, 32}), ButtonStyle::Quiet);
    label(root, "Text", "", fill(2)).font = Font::bold();
}

void build_thumbnail_item(SceneObject& root) {
    pressable(root, at({}, item_size));
    // The picture ends at 6 + 44 = 50 units, so the text starts 10 units after it.
    line(root, "", 60, 8);
    root.add<grid_item_editor_holder>().icon =
        &page::framed_picture(root, "icon", "image", at(anchor::left, {6, 0}, {44, 22}), 4);
}

void build_option_item(SceneObject& root) {
    pressable(root, at({}, item_size));
    line(root, "", 14, 14);
}

}  // namespace

// The pivot is the left end, so in the object's own space x runs from 0 to `row_size.x`, about
// 267. The button made here takes the press, and the slider, which is passive, shows the value.
Slider& make_sheet_slider(SceneObject& object, Vec2 left_end, Color color) {
    pressable(object, {anchor::centre, anchor::centre, anchor::left, left_end, row_size}, ButtonStyle::Quiet);
    shape(object, "Track", at({}, {row_size.x, 8}), theme::raised, Image::round);
    auto& slider = passive<Slider>(object);
    // Fill and handle both begin at the left end with no width. The slider gets their rects to lay
    // out.
    const Place at_start{anchor::left, anchor::left, anchor::centre, {}, {0, 8}};
    slider.fill = &shape(object, "Fill", at_start, color, Image::round).rect();
    // Half of it stands beyond either end of the row, and is still the slider's to drag.
    Image& handle = shape(object, "Handle", at_start, Color::white, Image::round);
    handle.raycast_target = true;
    slider.handle = &handle.rect();
    // Replaces the size of 0 by 8 that came with `at_start`; the round image becomes a knob 18
    // across.
    slider.handle->size_delta = Vec2(18);
    return slider;
}

// These names are put together at run time, so a function defines them at startup instead of one
// macro for each.
AT_STARTUP(define_text_rows());
DEFINE_TEMPLATE("Prefabs/property/on_property_toggle", build_toggle_row);
DEFINE_TEMPLATE("Prefabs/property/on_property_slider", [](SceneObject& root) { make_sheet_slider(root); });
DEFINE_TEMPLATE("Prefabs/property/on_property_color", build_color_row);
DEFINE_TEMPLATE("Prefabs/property/on_property_label", build_row_label);
DEFINE_TEMPLATE("Prefabs/property/on_property_group", build_tab);
// An empty object that fills its parent.
DEFINE_TEMPLATE("Prefabs/property/property_group_root", [](SceneObject& root) { place(root, fill()); });
DEFINE_TEMPLATE("Prefabs/canvas_element/on_property_file_item", build_thumbnail_item);
DEFINE_TEMPLATE("Prefabs/canvas_element/on_property_option_item", build_option_item);

}  // namespace pellora
