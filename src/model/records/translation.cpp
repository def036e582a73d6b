#include "model/records/translation.h"

#include <set>

#include "core/binding/reflection_utils.h"
#include "core/core.h"
#include "engine/reflect/reflect.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "model/record_kinds.h"
#include "model/records/find.h"

namespace pellora {

REFLECT(PelloraLanguage, PelloraBase, FIELD(translation_level));
REFLECT(PelloraTranslation, PelloraBase3d, FIELD(key), FIELD(language), FIELD(country_code), FIELD(text));
REFLECT(PelloraTranslationReader, PelloraBaseReader, FIELD(translation_level_id), FIELD(code), FIELD(key), FIELD(text),
        FIELD(text_origin), FIELD(language), FIELD(country_code));

void PelloraLanguage::on_focus_button_pressed(SceneObject* go) {
    if (translation_level) Core::get_instance().language = translation_level->language;
    DataManager::get_instance().apply_transations();
    PelloraBranding::on_next_branding();
}

std::vector<std::pair<std::string, int>> PelloraTranslation::get_available_language_dict() {
    std::vector<std::pair<std::string, int>> counts;
    const auto count = [&](const std::string& language) {
        auto entry = std::ranges::find(counts, language, &std::pair<std::string, int>::first);
        if (entry == counts.end()) entry = counts.emplace(entry, language, 0);
        ++entry->second;
    };
    const DataManager& store = DataManager::get_instance();
    if (store.project && !store.project->language.empty()) count(store.project->language);
    for (const auto& translation : store.translations) count(translation->language);
    return counts;
}

bool PelloraTranslation::has_multiple_language() {
    return get_available_language_dict().size() > 1;
}

Records<PelloraLanguage> PelloraTranslation::get_available_languages() {
    const auto& levels = DataManager::get_instance().translation_levels;
    Records<PelloraLanguage> languages;
    for (const auto& [language, uses] : get_available_language_dict()) {
        const auto level = std::ranges::find(levels, language, &PelloraTranslationLevel::language);
        if (level != levels.end())
            languages.emplace_back(std::make_shared<PelloraLanguage>())->translation_level = *level;
    }
    return languages;
}

void PelloraTranslation::store_default() {
    const Value current = target() ? target()->get_value(key) : Value();
    if (const auto* current_text = current.as<std::string>()) text_default = *current_text;
    file_default = current.as<PelloraFile>();
}

void PelloraTranslation::apply() {
    write(text, file);
    shown_ = true;
}

void PelloraTranslation::apply_default() {
    write(text_default, file_default);
    shown_ = false;
}

void PelloraTranslation::take_edits(const PelloraBase* record) {
    const auto& translations = DataManager::get_instance().translations;
    // The fields that show a translation, each once.
    std::set<std::pair<const PelloraBase*, std::string>> shown;
    for (const auto& translation : translations) {
        PelloraBase* target = translation->target();
        if (!translation->shown_ || !target || (record && target != record)) continue;
        shown.emplace(target, translation->key);
        const Value current = target->get_value(translation->key);
        const std::string field_type = reflection_utils::get_field_type(*target, translation->key);
        if (const auto* current_text = current.as<std::string>(); field_type == "String" && current_text) {
            translation->text = *current_text;
        }
        if (field_type == "PelloraFile") translation->file = current.as<PelloraFile>();
    }
    for (const auto& translation : translations) {
        const PelloraBase* target = translation->target();
        if (target && (!record || target == record) && !shown.contains({target, translation->key})) {
            translation->store_default();
        }
    }
}

void PelloraTranslation::write_own_values(const PelloraBase& record, PelloraBaseReader& shape) {
    for (const auto& translation : DataManager::get_instance().translations) {
        if (!translation->shown_ || translation->target() != &record) continue;
        const std::string field_type = reflection_utils::get_field_type(record, translation->key);
        if (field_type == "String") reflection_utils::set_value(shape, translation->key, translation->text_default);
        if (field_type != "PelloraFile") continue;
        const PelloraFile* own = translation->file_default;
        reflection_utils::set_value(shape, translation->key, own && !own->_id.empty() ? Value(own->_id) : Value());
    }
}

void PelloraTranslation::show_again(PelloraBase& record) {
    const auto& translations = DataManager::get_instance().translations;
    for (const auto& translation : translations) {
        if (translation->target() == &record) translation->store_default();
    }
    for (const auto& translation : translations) {
        if (translation->shown_ && translation->target() == &record) translation->apply();
    }
}

PelloraBase* PelloraTranslation::target() const {
    if (hotspot) return hotspot;
    return media;
}

void PelloraTranslation::write(const std::string& new_text, PelloraFile* new_file) {
    if (!target()) return;
    const std::string field_type = reflection_utils::get_field_type(*target(), key);
    if (field_type == "String") target()->set_value(key, new_text);
    if (field_type == "PelloraFile") target()->set_value(key, new_file);
}

}  // namespace pellora
