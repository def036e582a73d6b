/*
 * Switches scene objects on and off to suit the state of the app. The background, back button and
 * logo are settled once at start, after the base class has started, while the three roots are set
 * again on each update, so a change made to them elsewhere does not last.
 */
#include "screens/canvas/canvas_base.h"

#include "core/core.h"
#include "engine/assets/resources.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "model/branding/branding.h"
#include "model/files/file.h"
#include "model/levels/branding_level.h"
#include "services/cache/cache_file_manager.h"

namespace pellora {
namespace {

void show(SceneObject* root, bool shown) {
    if (root) root->set_active(shown);
}

}  // namespace

void canvas_base::on_start() {
    parse_base::on_start();
    if (default_background) init_default_background();
}

void canvas_base::on_update() {
    parse_base::on_update();
    loading_indicator_update();
}

// Needs default_background to be set; on_start checks that before the call.
void canvas_base::init_default_background() {
    const bool in_player = scenes::loaded_name() == "cinema_1";
    default_background->set_active(!in_player);
    const auto* level = PelloraBrandingLevel::get(branding_id::default_background);
    auto* image = default_background->get<RawImage>();
    if (in_player || !level || !image) return;

    // A branding setting with a file wins over the built-in texture named after the level's tag.
    if (const auto* setting = PelloraBranding::get(branding_id::default_background); setting && setting->file) {
        setting->file->assign_image(*image);
    } else {
        image->texture = resources::load<Texture>("files/nofilter/" + level->tag);
    }
}

// Downloading comes before in_loading, so at most one root is on. Without a modal root a download
// counts as none, and the loading sign or the content stays up.
void canvas_base::loading_indicator_update() {
    const bool downloading = modal_download_root && Core::get_instance().cache_file_manager->in_downloading();
    show(modal_download_root, downloading);
    show(loading_root, !downloading && in_loading);
    show(canvas_root, !downloading && !in_loading);
}

void canvas_back::on_start() {
    canvas_base::on_start();
    const Core& core = Core::get_instance();
    // With editor_only off, editor mode does not matter, but the platform still must be Android or
    // iOS.
    object().set_active((!editor_only || core.enable_editor_mode) && core.is_android_or_ios());
}

void canvas_logo::on_start() {
    canvas_base::on_start();
    if (!Core::get_instance().enable_editor_mode) object().set_active(false);
}

SceneObject* canvas_base_enstension::find_from_children(SceneObject& go, std::string_view name) {
    return go.find_descendant(name);
}

}  // namespace pellora
