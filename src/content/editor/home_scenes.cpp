// The login screens and the project list.

#include "content/screens/page.h"
#include "content/startup/startup_scenes.h"
#include "core/core.h"
#include "core/screen/pellora_base.h"
#include "core/screen/status_views.h"
#include "editor/home/canvas_grid_editor.h"
#include "editor/home/canvas_setting.h"
#include "editor/home/login_screens.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"

namespace pellora {
namespace {

using namespace kit;

bool in_editor() {
    return Core::get_instance().enable_editor_mode;
}

/// A step that start-up only passes through looks like the rest of start-up.
void step_scene(std::string_view canvas_name, bool is_shown) {
    if (is_shown) {
        page::canvas_scene(canvas_name);
    } else {
        stage_startup(SceneObject::create("main").add<pellora_base>());
        instantiate(concat("Prefabs/canvas/", canvas_name));
    }
}

void build_username(SceneObject& root) {
    auto& screen = root.add<canvas_editor_username>();
    canvas(root);
    if (!is_login_required()) return;
    const page::Page page = page::build(screen, "Sign in", page::no_back);
    page::keyboard(screen, page, "User name");
    screen.error_text = &label(page.content, "error_text", "", at({0, 176}, {704, 30}));
    screen.error_text->color = theme::warning;
}

void build_password(SceneObject& root) {
    auto& screen = root.add<canvas_editor_password>();
    canvas(root);
    if (!is_login_required()) return;
    screen.enable_password_protection = true;
    const std::string title = "Sign in as " + Core::get_instance().username;
    page::keyboard(screen, page::build(screen, title, "on_back_with_clear_credential"), "Password");
}

void add_connection_sign(SceneObject& actions) {
    SceneObject& sign = group(actions, "connection", sized(36));
    const auto state = [&](std::string name, std::string_view icon_name, Color color) {
        SceneObject& shown = icon(sign, std::move(name), icon_name, at({}, {24, 24}), color).object();
        shown.set_active(false);
        return &shown;
    };
    auto& indicator = sign.add<OfflineBehaviour>();
    indicator.wifi_updating = state("wifi_updating", "sync", theme::text_muted);
    indicator.wifi_on = state("wifi_on", "cloud_done", theme::success);
    indicator.wifi_off = state("wifi_off", "cloud_off", theme::warning);
}

void add_settings(const page::Page& page) {
    auto& settings = group(page.canvas, "canvas_setting").add<canvas_setting>();
    settings.text_mode = &label(page.actions, "text_mode", "", sized(72));
    settings.text_mode->font = Font::bold();
    icon_button(page.actions, "on_setting_open", "settings", sized(theme::control_height));

    SceneObject& dialog = scrim(settings.object(), "canvas_setting_dialog").object();
    SceneObject& card = page::card(dialog, "card", 460);
    page::card_text(card, "title", "Settings", 32, TextStyle::Heading);
    toggle(card, "on_authoring_mode", "Authoring mode", sized(396));
    page::card_text(card, "note", "Adds a timeline to video scenes, for placing texts and recorded voices.", 40,
                    TextStyle::Caption);
    Text& build = page::card_text(card, "build", "", 20, TextStyle::Caption);
    build.object().add<VersionBehaviour>().text = &build;
    button(page::card_buttons(card), "on_setting_close", "Done", sized(160), ButtonStyle::Primary);
    dialog.set_active(false);
    settings.canvas_setting_dialog = &dialog;
}

void build_project_list(SceneObject& root) {
    auto& screen = root.add<canvas_grid_editor>();
    canvas(root);
    if (!in_editor()) return page::add_download_modal(screen);

    // The page is not wired as the screen's content: a pressed cell stays in view while its project loads.
    const page::Page page = page::build(root, "Your projects", page::no_back);
    const page::Grid grid = page::paged_grid(page.body);
    screen.default_background = &page.background;
    screen.scroll_contents = &grid.scroll_contents;
    screen.on_page_previous_object = &grid.previous;
    screen.on_page_next_object = &grid.next;
    screen.status_text = &label(page.body, "status_text", "", bottom_band(6, 26, theme::margin));
    screen.status_text->color = theme::text_muted;
    screen.loading_root = &spinner(page.actions, "loading_root", sized(24, 24)).object();
    add_connection_sign(page.actions);
    add_settings(page);
    screen.modal_update_root = &page::add_update_modal(root);
}

/// The list shows it at two to two and a half times this size.
void build_project_cell(SceneObject& root) {
    constexpr float radius = 6, small_print = 7.5f;
    place(root, at({}, {88, 86}));
    make_tile(root);
    for (Image* plate : root.get_all<Image>()) plate->corner_radius = radius;
    const Place picture_place = top_band(4, 60, 4);

    auto& holder = root.add<grid_item_editor_holder>();
    holder.icon = &page::framed_picture(root, "icon", "panorama", picture_place, radius - 2);
    holder.icon->fit = RawImage::Fit::Contain;
    Text& name = label(root, "Text", "", bottom_band(2, 19, 4));
    name.font_size = 9;
    name.font = Font::bold();

    SceneObject& shade = shape(root, "download_background", picture_place, theme::surface, radius - 2).object();
    Image& busy = spinner(shade, "loading", at({0, 12}, {18, 18}));
    busy.border_width = 2;
    holder.download_background = &shade;
    holder.loading = &busy.object();
    holder.slider = &progress_bar(shade, "slider", at({0, -5}, {66, 3}));
    holder.progress = &label(shade, "progress", "", at({0, -14}, {72, 10}));
    holder.each_progress = &label(shade, "each_progress", "", at({0, -23}, {72, 10}), TextStyle::Caption);
    holder.progress->font_size = holder.each_progress->font_size = small_print;
    for (SceneObject* part : shade.children()) part->set_active(false);
    shade.set_active(false);
}

}  // namespace

DEFINE_TEMPLATE("Prefabs/canvas/canvas_editor_username", build_username);
DEFINE_TEMPLATE("Prefabs/canvas/canvas_editor_password", build_password);
DEFINE_TEMPLATE("Prefabs/canvas/canvas_grid_editor", build_project_list);
DEFINE_TEMPLATE("Prefabs/canvas_element/on_grid_item_editor", build_project_cell);

DEFINE_SCENE("editor_username", [] { step_scene("canvas_editor_username", is_login_required()); });
DEFINE_SCENE("editor_password", [] { step_scene("canvas_editor_password", is_login_required()); });
DEFINE_SCENE("home_grid_editor", [] { step_scene("canvas_grid_editor", in_editor()); });

}  // namespace pellora
