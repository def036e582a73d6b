// The items that screens repeat, and the small canvases that the player adds.

#include "content/screens/page.h"
#include "engine/scene/template.h"
#include "input/focus/focus_button_behaviour.h"
#include "player/views/overlays.h"
#include "screens/canvas/canvas_base.h"

namespace pellora {
namespace {

using namespace kit;

/// Makes a template's root the button itself, so that renaming it or binding a record to it reaches its event.
void make_tile(SceneObject& root, const Place& where, ButtonStyle style = ButtonStyle::Secondary) {
    place(root, where);
    kit::make_tile(root, style);
}

/// Colours a key by what it does, once the keyboard has labelled it.
struct KeyCap final : Component {
    void start() override {
        Text& cap = *object().get_in_children<Text>();
        if (to_utf32(cap.text).size() <= 1) return;
        cap.font_size = 15;
        cap.font = Font::bold();
        object().get<Image>()->color = cap.text == "go" ? theme::accent : mix(theme::raised, theme::sunken, 0.35f);
    }
};

/// Shows its object's image only behind a text that says something.
struct CaptionBand final : Component {
    Handle<Text> caption;

    void late_update() override { object().get<Image>()->set_enabled(!caption->text.empty()); }
};

/// Moves a language's name to the middle when it has no flag.
struct LanguageName final : Component {
    void start() override {
        if (!object().parent()->get_in_children<RawImage>()->texture) place(object(), fill(theme::gap));
    }
};

void key(SceneObject& root) {
    make_tile(root, at({-2.5f, -40}, {50, 50}));
    label(root, "Text", "", fill(2)).font_size = theme::heading_size;
    root.add<KeyCap>();
}

/// The grid shows it at about twice this size.
void grid_item(SceneObject& root) {
    constexpr float radius = 7;
    make_tile(root, at({}, {166, 98}));
    page::framed_picture(root, "RawImage", "panorama_horizontal", fill(2), radius);
    Image& band = shape(root, "band", bottom_band(2, 40, 2), Color::black.with_alpha(0), radius);
    band.bottom_color = Color::black.with_alpha(0.85f);
    Text& caption = label(root, "Text", "", bottom_band(6, 17, 10), TextStyle::Heading, TextAnchor::MiddleLeft);
    caption.font_size = 11;
    caption.outline_color = theme::text_halo;
    band.object().add<CaptionBand>().caption = &caption;
}

void language_item(SceneObject& root) {
    make_tile(root, at({}, {211, 121}));
    picture(root, "RawImage", at({0, 18}, {72, 48})).corner_radius = 5;
    Text& name = label(root, "Text", "", bottom_band(14, 30, theme::gap), TextStyle::Heading);
    name.font_size = 20;
    name.object().add<LanguageName>();
}

/// The ring sets the alpha of all its graphics, so none of them is translucent.
void ring_cell(SceneObject& root) {
    place(root, at({}, {108, 92}));
    Button& cell = tile(root, "button", at({}, {108, 92}));
    for (Image* tint : cell.object().get_all<Image>()) tint->color = theme::raised;
    cell.object().get<Image>()->color = theme::sunken;
    cell.highlight->color = theme::backdrop_top;
    picture(cell.object(), "icon", top_band(4, 62, 4)).corner_radius = 6;
    label(cell.object(), "Text", "", bottom_band(3, 21, 6)).font_size = 12;
}

void ring_panel(SceneObject& root) {
    place(root, at({}, {340, 310}));
    SceneObject& box = panel(root, "panel", fill()).object();
    box.get<Image>()->color.a = 1;
    page::framed_picture(box, "icon", "panorama_horizontal", top_band(14, 174, 14));
    label(box, "title", "", bottom_band(72, 42, 16), TextStyle::Heading);
    button(box, "on_selected_item_3d_close_pressed", "Close", at({-80, -117}, {150, theme::control_height}));
    button(box, "on_selected_item_3d_do_pressed", "", at({80, -117}, {150, theme::control_height}),
           ButtonStyle::Primary)
        .object()
        .find("Text")
        ->name = "button_label";
}

/// Its origin is its bottom left corner.
void file_row(SceneObject& root, float width) {
    make_tile(root, {anchor::top_left, anchor::top_left, anchor::bottom_left, {}, {width, 72}});
    picture(root, "RawImage", at(anchor::left, {8, 0}, {100, 56}), RawImage::Fit::Contain).corner_radius = 6;
    Text& name = label(root, "Text", "", inset(124, 0, 52, 0), TextStyle::Body, TextAnchor::MiddleLeft);
    name.font_size = 20;
    icon(root, "Icon", "chevron_right", at(anchor::right, {-14, 0}, {28, 28}), theme::text_muted);
}

void folder_row(SceneObject& root) {
    place(root, at(anchor::top_left, {}, {720, 104}));
    tile(root, "on_folder_item", at({}, {720, 104}));
    page::framed_picture(root, "thumbnail_rawimage", "folder", at(anchor::left, {8, 0}, {156, 88}));
    label(root, "name_text", "", inset(186, 8, 64, 8), TextStyle::Heading, TextAnchor::MiddleLeft);
    icon(root, "Icon", "chevron_right", at(anchor::right, {-18, 0}, {32, 32}), theme::text_muted);
}

/// The root's +z points at the viewer, so the canvas on it is turned round.
SceneObject& stick_panel(SceneObject& root) {
    SceneObject& face = root.add_child("Canvas");
    canvas(face, Canvas::Mode::World);
    face.set_local_rotation(euler(0, 180, 0));
    face.set_local_scale(0.7f);
    SceneObject& box = page::card(face, "card", 460);
    page::card_icon(box, "cloud_download");
    page::card_text(box, "Text", "", 72);
    return box;
}

void stick_dialog(SceneObject& root) {
    SceneObject& buttons = page::card_buttons(stick_panel(root));
    button(buttons, "ButtonNo", "No", sized(150));
    button(buttons, "ButtonYes", "Yes", sized(150), ButtonStyle::Primary);
}

void stick_download(SceneObject& root) {
    SceneObject& box = stick_panel(root);
    progress_bar(box, "download_slider", sized(396, 10));
    button(page::card_buttons(box), "ButtonNo", "Cancel", sized(150));
}

void loading_sign(SceneObject& root) {
    place(root, at({}, {80, 80}));
    spinner(root, "spinner", fill());
}

/// Dims what lies behind a screen that is loading, and keeps the pointer from it.
void overlay_panel(SceneObject& root) {
    place(root, fill());
    scrim(root, "Shade");
}

/// Fills from the left as far as the screen's work has come.
void progress_strip(SceneObject& root) {
    place(root, at({}, {396, 10}));
    shape(root, "Track", fill(), theme::outline, Image::round);
    Image& done = shape(root, "Fill", fill(), theme::accent_bright, Image::round);
    done.fill = Image::Fill::Horizontal;
    done.fill_amount = 0;
    done.object().add<ProgressBarFill>();
}

void back_canvas(SceneObject& root) {
    canvas(root).sorting_order = 1;
    root.add<canvas_back>();
    icon_button(root, "on_back", "arrow_back", at(anchor::top_left, {theme::margin, -17}, Vec2(theme::control_height)));
}

/// In the world it stands above the panel that it goes with.
void logo_canvas(SceneObject& root) {
    canvas(root);
    root.add<canvas_logo>();
    page::logo(root, at(anchor::top, {0, 52}, {140, 36}));
}

}  // namespace

DEFINE_TEMPLATE("Prefabs/canvas_element/on_input", key);
DEFINE_TEMPLATE("Prefabs/canvas_element/on_grid_item", grid_item);
DEFINE_TEMPLATE("Prefabs/canvas_element/on_language_item", language_item);
DEFINE_TEMPLATE("Prefabs/canvas_element/on_grid_item_3d", ring_cell);
DEFINE_TEMPLATE("Prefabs/canvas_element/on_selected_item_3d", ring_panel);
DEFINE_TEMPLATE("Prefabs/list/list_items/on_file_object", [](SceneObject& root) { file_row(root, 720); });
DEFINE_TEMPLATE("Prefabs/on_file_object", [](SceneObject& root) { file_row(root, 500); });
DEFINE_TEMPLATE("Prefabs/list/list_items/folder_item", folder_row);
DEFINE_TEMPLATE("Prefabs/StickDialog", stick_dialog);
DEFINE_TEMPLATE("Prefabs/StickDownload", stick_download);
DEFINE_TEMPLATE("Prefabs/loading", loading_sign);
DEFINE_TEMPLATE("Prefabs/overlay_panel", overlay_panel);
DEFINE_TEMPLATE("Prefabs/progressbar", progress_strip);
DEFINE_TEMPLATE("Prefabs/canvas/canvas_back", back_canvas);
DEFINE_TEMPLATE("Prefabs/canvas/canvas_logo", logo_canvas);

}  // namespace pellora
