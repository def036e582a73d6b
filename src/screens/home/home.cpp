#include "screens/home/home.h"

#include "core/binding/instance_holder.h"
#include "core/core.h"
#include "device/intent.h"
#include "engine/ui/graphic.h"
#include "model/branding/branding.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "model/levels/branding_level.h"
#include "model/levels/template_level.h"
#include "model/records/folder.h"
#include "player/scene/media.h"
#include "screens/events.h"
#include "screens/widgets/lists.h"
#include "screens/widgets/ugui_extension.h"

namespace pellora {
namespace {

constexpr float off_alpha = 0.4f;

/// Shows `file` on the object named `tag`, and dimmed on its "_off" twin.
void show_template_image(const PelloraFile& file, const std::string& tag) {
    auto* image = uGUIExtension::find<RawImage>(tag);
    if (!image) return;
    file.assign_image(*image);
    if (auto* off = uGUIExtension::find<RawImage>(tag + "_off")) {
        file.assign_image(*off, [](RawImage& shown) { shown.color = Color::white.with_alpha(off_alpha); });
    }
}

}  // namespace

void pellora_home::on_start() {
    pellora_base::on_start();
    stop_music();
    Core::get_instance().reset_settings();
    init_ui();
    init_events();
}

void pellora_home::init_events() {
    on_event(*this, "on_start_vr", [] { PelloraMedia::start(PelloraMedia::active_media); });
}

void pellora_home_2::init_events() {
    pellora_home::init_events();
    on_event(*this, "on_branding_81",
             [] { Intent::SendImplicitUrl(PelloraBranding::get_text(branding_id::home_about_url, true)); });
    on_event(*this, "on_branding_81_start", [](SceneObject& button) {
        if (!Core::get_instance().enable_on_about) button.set_active(false);
    });
}

void pellora_home_2::init_template_ui() {
    const auto* home = PelloraTemplateLevel::get_home_template();
    if (!home) return;
    log::debug("init_template_ui ", home->branding_subcategory());
    for (const auto& level : DataManager::get_instance().branding_levels) {
        if (level->subcategory != home->branding_subcategory() || level->element != "image") continue;
        const auto* setting = PelloraBranding::get_in_project(level->branding_level_id);
        if (setting && setting->file) show_template_image(*setting->file, level->tag);
    }
}

void pellora_home_list::on_start() {
    pellora_base::on_start();
    stop_music();
    Core& core = Core::get_instance();
    core.reset_settings();
    core.enable_on_about = PelloraBranding::get_bool(branding_id::enable_on_about_home_list, false);
    core.on_about_url = PelloraBranding::get_text(branding_id::on_about_url_home_list, "{{on_about_url}}");
    init_events();
    list = uGUIExtension::find<uGUIListGeneric>("folder_list");
    if (list) update_ui();
}

void pellora_home_list::init_events() {
    on_event(*this, "on_folder_item", [](SceneObject& item) {
        if (auto* folder = InstanceHolderExtension::GetInstance<PelloraFolder>(item)) {
            folder->on_focus_button_pressed(nullptr);
        }
    });
}

void pellora_home_list::update_ui() {
    auto folders = DataManager::get_instance().folders;
    std::ranges::stable_sort(folders, {}, [](const auto& folder) { return folder->order; });
    for (const auto& folder : folders) list->add_child(folder.get());
}

}  // namespace pellora
