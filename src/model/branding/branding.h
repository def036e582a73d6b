#pragma once

#include "model/branding_id.h"
#include "model/records/base.h"
#include "model/records/base_reader.h"

namespace pellora {

class PelloraBrandingLevel;
class PelloraTemplate;
class PelloraTemplateLevel;

/// One setting of the project. With a `template_level_id` it is also a step of the screens before the viewer.
class PelloraBranding : public PelloraBase {
public:
    /// The current step; it stays after the flow has ended.
    static inline Handle<PelloraBranding> active_branding;

    /// Which setting it is: one of `branding_id`.
    int branding_level_id = -1;
    int template_level_id = -1;
    /// The key "template".
    std::shared_ptr<PelloraTemplate> template_description;
    std::string thumbnail_path, preview_path, contents_path;
    std::string text;
    int text_size = 22;
    int text_font = 0;
    std::string text_font_name = "Arial, Helvetica, sans-serif";
    bool enable = true, removed = false, multiple = false;
    /// The id of the step it belongs to.
    std::string parent;
    int order = -1;
    /// Of a timed setting, in seconds.
    float start_at = -1, pause_duration = -1;
    bool paused = false;
    /// The settings of a step.
    std::vector<Handle<PelloraBranding>> children;
    /// The scene that shows a 3D step.
    std::shared_ptr<PelloraMedia> template_media;
    /// Keeps a file that is not one of the project's: a default icon, or the background of `template_media`.
    std::shared_ptr<PelloraFile> built_in_file;

    // Settings: the project's first one with that id, else the global one, else the default.

    static PelloraBranding* get(int branding_level_id);
    /// Without looking at the global settings.
    static PelloraBranding* get_in_project(int branding_level_id);
    /// The default is the level's `placeholder` with `want_default`, and otherwise empty.
    static std::string get_text(int branding_level_id, bool want_default);
    static std::string get_text(int branding_level_id, const std::string& default_text);
    static std::string get_text(int branding_level_id, const char* default_text);
    /// `enable`, not the text.
    static bool get_bool(int branding_level_id, bool default_value);
    /// A text that is no number counts as no setting.
    static int get_int(int branding_level_id, int default_value);
    static float get_float(int branding_level_id, float default_value);
    PelloraBrandingLevel* get_level() const;

    // Steps

    PelloraTemplateLevel* template_level() const;
    /// Shows this step.
    void navigate();
    PelloraBranding* get_next() const;
    PelloraBranding* get_previous() const;
    /// To the previous step, or home.
    void back();
    /// The viewer is done with the current step: on to the next, or into the viewer.
    static void on_next_branding();
};

/// `enable` and `start_at` differ in type from the record's, so the record keeps what it read itself.
class PelloraBrandingReader : public PelloraBaseReader {
public:
    int branding_level_id = -1, template_level_id = -1;
    std::shared_ptr<PelloraTemplate> template_description;
    std::string thumbnail_path, preview_path, contents_path, text;
    std::string enable;
    bool removed = false, multiple = false;
    std::string parent;
    int order = -1, start_at = -1;
};

}  // namespace pellora
