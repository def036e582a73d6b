#pragma once

#include "model/records/base_3d.h"
#include "model/records/base_reader.h"

namespace pellora {

class PelloraTranslationLevel;

/// One button of the language menu.
class PelloraLanguage : public PelloraBase {
public:
    std::shared_ptr<PelloraTranslationLevel> translation_level;

    /// Translates the project and goes on to the next step.
    void on_focus_button_pressed(SceneObject* go) override;
};

/// Replaces one field of its `hotspot`, or else of its `media`, by `text` or `file` in one language.
class PelloraTranslation : public PelloraBase3d {
public:
    /// The name of the field.
    std::string key;
    std::string language, country_code;
    std::string text;
    /// The field's value before any translation.
    std::string text_default;
    Handle<PelloraFile> file_default;

    /// The project's own language, then those of its translations, each with the number of its uses.
    static std::vector<std::pair<std::string, int>> get_available_language_dict();
    static bool has_multiple_language();
    /// New records, which the caller keeps, for the languages that have a translation level.
    static Records<PelloraLanguage> get_available_languages();

    void store_default();
    void apply();
    void apply_default();

    /// Where the author has changed a translated field, of `record` or of any record when it is null: while a
    /// translation is shown, the change is that translation's; otherwise it is the record's own value, which every
    /// choice of language comes back to.
    static void take_edits(const PelloraBase* record);
    /// The fields of `shape` that a translation shows on `record`, set to the record's own values.
    static void write_own_values(const PelloraBase& record, PelloraBaseReader& shape);
    /// Once `record` holds its own values anew, from the console: they are what every language comes back to, and
    /// the translations shown before are shown again.
    static void show_again(PelloraBase& record);

private:
    PelloraBase* target() const;
    void write(const std::string& new_text, PelloraFile* new_file);

    /// Its text or file is what the target shows now.
    bool shown_ = false;
};

class PelloraTranslationReader : public PelloraBaseReader {
public:
    int translation_level_id = 0;
    std::string code, key, text, text_origin, language, country_code;
};

}  // namespace pellora
