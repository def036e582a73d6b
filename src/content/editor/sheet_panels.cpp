// The canvases of the property sheet and its panels.

#include "content/editor/sheet_rows.h"
#include "content/screens/page.h"
#include "core/binding/instance_holder.h"
#include "editor/sheet/canvas_property.h"
#include "editor/sheet/panels.h"
#include "editor/sheet/pickers.h"
#include "engine/scene/template.h"

namespace pellora {
namespace {

using namespace kit;

const Vec2 panel_size{490, 540};

/// Makes the screen's object a titled panel, and returns the parent of its content.
SceneObject& build_panel(canvas_base& screen, std::string title, std::string close_event) {
    SceneObject& root = screen.object();
    canvas(root).reference_size = panel_size;
    panel(root, "panel", fill());
    label(root, "title", std::move(title), top_band(8, 40, theme::margin), TextStyle::Heading, TextAnchor::MiddleLeft);
    icon_button(root, std::move(close_event), "close", at(anchor::top_right, {-12, -10}, {36, 36}));
    screen.canvas_root = &group(root, "canvas_root");
    screen.loading_root = &spinner(root, "loading_root", at({}, {48, 48})).object();
    screen.loading_root->set_active(false);
    return *screen.canvas_root;
}

template <class Screen>
Screen& build_picker(SceneObject& root, std::string title, std::string close_event) {
    auto& picker = root.add<Screen>();
    SceneObject& content = build_panel(picker, std::move(title), std::move(close_event));
    picker.scroll_contents = &group(content, "scroll_contents");
    picker.on_page_previous_object =
        &icon_button(content, "on_page_previous", "chevron_left", at({-40, -215}, {44, 44})).object();
    picker.on_page_next_object =
        &icon_button(content, "on_page_next", "chevron_right", at({40, -215}, {44, 44})).object();
    return picker;
}

void build_convert(SceneObject& root) {
    auto& screen = build_picker<canvas_convert_manager>(root, "Convert to", "on_hide_modal");
    SceneObject& content = *screen.canvas_root;
    screen.confirm_text =
        &label(content, "confirm_text", "The marker is replaced. Settings that the new kind does not have are lost.",
               at({0, -50}, {380, 60}));
    screen.confirm_button =
        &button(content, "on_convert_confirmed", "Convert", at({0, -125}, {200, 44}), ButtonStyle::Primary).object();
}

void build_remove(SceneObject& root) {
    SceneObject& content = build_panel(root.add<canvas_remove_manager>(), "Remove", "on_hide_modal");
    icon(content, "icon", "delete", at({0, 90}, {80, 80}), theme::danger);
    label(content, "question", "Remove this marker from the scene?", at({0, 10}, {420, 60}), TextStyle::Heading);
    button(content, "on_remove_manager_close", "Keep", at({-90, -75}, {160, 44}));
    button(content, "on_remove_confirmed", "Remove", at({90, -75}, {160, 44}), ButtonStyle::Danger);
}

void build_color(SceneObject& root) {
    auto& screen = root.add<canvas_color_manager>();
    SceneObject& content = build_panel(screen, "Colour", "on_color_manager_close");
    screen.color_preview =
        &shape(content, "color_preview", at({0, 110}, {400, 150}), Color::white, theme::panel_radius);
    shape(screen.color_preview->object(), "rim", fill(), theme::outline, theme::panel_radius).border_width = 1;

    const auto channel = [&](const std::string& name, Color color, float y) {
        label(content, "label", name, at({-150, y}, {100, 34}), TextStyle::Body, TextAnchor::MiddleLeft);
        SceneObject& object = content.add_child("on_property_color_" + to_lower(name));
        object.add<InstanceHolder>();
        return &make_sheet_slider(object, {-70, y}, color);
    };
    screen.slider_color_red = channel("Red", theme::danger, -30);
    screen.slider_color_green = channel("Green", theme::success, -90);
    screen.slider_color_blue = channel("Blue", theme::accent_bright, -150);
}

void step_button(SceneObject& content, std::string_view direction, std::string_view icon_name, Vec2 position) {
    icon_button(content, concat("on_property_position_", direction), icon_name, at(position, {84, 84}));
}

void build_position(SceneObject& root) {
    SceneObject& content = build_panel(root.add<canvas_position_manager>(), "Position", "on_position_manager_close");
    step_button(content, "up", "arrow_upward", {0, 100});
    step_button(content, "down", "arrow_downward", {0, -100});
    // Seen from inside the panorama, the step "right" takes a marker to the viewer's left.
    step_button(content, "right", "arrow_back", {-100, 0});
    step_button(content, "left", "arrow_forward", {100, 0});
}

void build_position_3d(SceneObject& root) {
    SceneObject& content =
        build_panel(root.add<canvas_position_3d_manager>(), "Position in space", "on_position_manager_close");
    float y = 110;
    for (const std::string axis : {"x", "y", "z"}) {
        step_button(content, axis + "_minus", "remove", {-110, y});
        label(content, "axis", to_upper(axis), at({0, y}, {80, 60}), TextStyle::Title);
        step_button(content, axis + "_plus", "add", {110, y});
        y -= 110;
    }
}

}  // namespace

DEFINE_TEMPLATE("Prefabs/canvas/canvas_property", [](SceneObject& root) {
    auto& screen = root.add<canvas_property>();
    SceneObject& content = build_panel(screen, "Properties", "on_property_close");
    shape(content, "rule", at({0, 181}, {442, 1}), theme::outline);
    screen.notice =
        &shape(root, "notice", bottom_band(12, 48, theme::margin), theme::danger, theme::control_radius).object();
    label(*screen.notice, "Text", "", inset(12, 4, 12, 4));
    screen.notice->set_active(false);
});
DEFINE_TEMPLATE("Prefabs/canvas/canvas_file_manager", [](SceneObject& root) {
    auto& screen = build_picker<canvas_file_manager>(root, "Choose a file", "on_file_manager_close");
    screen.status_text = &label(root, "status", "", at({0, 0}, {440, 60}), TextStyle::Body, TextAnchor::MiddleCenter);
});
DEFINE_TEMPLATE("Prefabs/canvas/canvas_media_manager", [](SceneObject& root) {
    build_picker<canvas_media_manager>(root, "Choose a scene", "on_media_manager_close");
});
DEFINE_TEMPLATE("Prefabs/canvas/canvas_option_manager", [](SceneObject& root) {
    build_picker<canvas_option_manager>(root, "Choose", "on_option_manager_close");
});
DEFINE_TEMPLATE("Prefabs/canvas/canvas_text_manager", [](SceneObject& root) {
    auto& screen = root.add<canvas_text_manager>();
    page::keyboard(screen, page::build(screen, "Text", "on_text_manager_close"), "Type a text");
});
DEFINE_TEMPLATE("Prefabs/canvas/canvas_convert_manager", build_convert);
DEFINE_TEMPLATE("Prefabs/canvas/canvas_remove_manager", build_remove);
DEFINE_TEMPLATE("Prefabs/canvas/canvas_color_manager", build_color);
DEFINE_TEMPLATE("Prefabs/canvas/canvas_position_manager", build_position);
DEFINE_TEMPLATE("Prefabs/canvas/canvas_position_3d_manager", build_position_3d);

}  // namespace pellora
