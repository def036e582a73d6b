/*
 * Finds settings by id in the lists of `DataManager` and reads them as text, flags or numbers. The
 * number getters parse what `get_text` returns, and the text and flag getters go through `get`, so
 * the order of precedence is decided in one place. Nothing is cached: each call searches the lists
 * as they are at that moment.
 */
#include "model/branding/branding.h"

#include "engine/reflect/reflect.h"
#include "model/data_manager.h"
#include "model/levels/branding_level.h"
#include "model/levels/template_level.h"
#include "model/records/find.h"

namespace pellora {

REFLECT(PelloraBranding, PelloraBase, FIELD(branding_level_id), FIELD(template_level_id),
        NAMED_FIELD("template", template_description), FIELD(thumbnail_path), FIELD(preview_path), FIELD(contents_path),
        FIELD(text), FIELD(text_size), FIELD(text_font), FIELD(text_font_name), FIELD(enable), FIELD(removed),
        FIELD(multiple), FIELD(parent), FIELD(order), FIELD(start_at), FIELD(pause_duration), FIELD(paused));
// Narrower than the record's own list: text size, fonts, `pause_duration` and `paused` are not
// among the reader's fields.
REFLECT(PelloraBrandingReader, PelloraBaseReader, FIELD(branding_level_id), FIELD(template_level_id),
        NAMED_FIELD("template", template_description), FIELD(thumbnail_path), FIELD(preview_path), FIELD(contents_path),
        FIELD(text), FIELD(enable), FIELD(removed), FIELD(multiple), FIELD(parent), FIELD(order), FIELD(start_at));

PelloraBranding* PelloraBranding::get(int branding_level_id) {
    // Only the id is compared, so a project setting hides the global one even if its text is empty
    // or `removed` is set.
    if (auto* own = get_in_project(branding_level_id)) return own;
    return find_first(DataManager::get_instance().global_brandings, &PelloraBranding::branding_level_id,
                      branding_level_id);
}

PelloraBranding* PelloraBranding::get_in_project(int branding_level_id) {
    return find_first(DataManager::get_instance().brandings, &PelloraBranding::branding_level_id, branding_level_id);
}

std::string PelloraBranding::get_text(int branding_level_id, bool want_default) {
    // A setting that exists wins even with an empty text; the placeholder is used only when there
    // is none.
    if (const auto* setting = get(branding_level_id)) return setting->text;
    const auto* level = want_default ? PelloraBrandingLevel::get(branding_level_id) : nullptr;
    return level ? level->placeholder : "";
}

std::string PelloraBranding::get_text(int branding_level_id, const std::string& default_text) {
    const auto* setting = get(branding_level_id);
    return setting ? setting->text : default_text;
}

std::string PelloraBranding::get_text(int branding_level_id, const char* default_text) {
    // Without this overload a string literal would convert to `bool` rather than to `std::string`,
    // and would be taken for `want_default`. `default_text` must not be null.
    return get_text(branding_level_id, std::string(default_text));
}

bool PelloraBranding::get_bool(int branding_level_id, bool default_value) {
    const auto* setting = get(branding_level_id);
    return setting ? setting->enable : default_value;
}

int PelloraBranding::get_int(int branding_level_id, int default_value) {
    // Passes false so that a level's placeholder is never parsed in place of the caller's default.
    return parse_int(get_text(branding_level_id, false)).value_or(default_value);
}

float PelloraBranding::get_float(int branding_level_id, float default_value) {
    return parse_float(get_text(branding_level_id, false)).value_or(default_value);
}

PelloraBrandingLevel* PelloraBranding::get_level() const {
    return PelloraBrandingLevel::get(branding_level_id);
}

PelloraTemplateLevel* PelloraBranding::template_level() const {
    return PelloraTemplateLevel::get(template_level_id);
}

}  // namespace pellora
