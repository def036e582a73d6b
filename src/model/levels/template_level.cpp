/*
 * Finds templates in the master table and links them to the settings of the project. A setting is
 * reached in two steps: first the key in the branding table, then the project's value for that
 * key's id.
 */
#include "model/levels/template_level.h"

#include "engine/reflect/reflect.h"
#include "model/branding/branding.h"
#include "model/data_manager.h"
#include "model/levels/branding_level.h"
#include "model/records/find.h"

namespace pellora {

REFLECT(PelloraTemplateLevel, Object, FIELD(template_level_id), FIELD(is_default), FIELD(local), FIELD(active),
        FIELD(scene_name), FIELD(canvas_name), FIELD(label), FIELD(description), FIELD(thumbnail_path),
        FIELD(num_media_link), FIELD(web_2d), FIELD(web_3d), FIELD(app_2d), FIELD(app_3d), FIELD(app_3d_background),
        FIELD(app_3d_depth), FIELD(subcategory), FIELD(folder_enabled));
REFLECT(PelloraTemplate, PelloraTemplateLevel);

PelloraTemplateLevel* PelloraTemplateLevel::get(int template_level_id) {
    return find_first(DataManager::get_instance().template_levels, &PelloraTemplateLevel::template_level_id,
                      template_level_id);
}

PelloraTemplateLevel* PelloraTemplateLevel::get_home_template() {
    // The table's first row is used only when the project has no home setting, so the order of
    // that table matters.
    if (const auto* home = PelloraBranding::get_in_project(branding_id::home_template)) return home->template_level();
    const auto& levels = DataManager::get_instance().template_levels;
    return levels.empty() ? nullptr : levels.front().get();
}

PelloraBranding* PelloraTemplateLevel::get_branding_by_tag(std::string_view tag) const {
    const std::string own = branding_subcategory();
    const auto* level = find_first(DataManager::get_instance().branding_levels, [&](const PelloraBrandingLevel& key) {
        // Tags are matched within this template's own keys: template 7 looks only in
        // "template_level_id_7". The result is null when no such key exists or the project has not
        // set it.
        return key.subcategory == own && key.tag == tag;
    });
    return level ? PelloraBranding::get_in_project(level->branding_level_id) : nullptr;
}

}  // namespace pellora
