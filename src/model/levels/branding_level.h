#pragma once

#include <array>

#include "model/fwd.h"

namespace pellora {

/// A key of the project's settings, or a row of the editor's property sheet.
class PelloraBrandingLevel : public Object {
public:
    static const std::array<std::string_view, 9> color_names;
    static const std::array<Color, 9> color_presets;

    int branding_level_id = -1;
    int order = -1;
    bool active = true;
    std::string parent;
    /// The kind of record it applies to: "marker", "link", "hotspot", "action", "media", ...
    std::string category;
    /// Its section in the editor; for the keys of a template, "template_level_id_" and the template's id.
    std::string subcategory;
    bool advanced = false;
    std::string key, name;
    /// The setting's default, or the three items of a control: "0|min,100|max,1|step".
    std::string placeholder;
    std::string help, help_image_url, icon, type, element;
    bool multiple = false;
    std::string deploy_action, deploy_target;
    /// The name of a scene object or of a packaged picture.
    std::string tag;
    bool packaged = false;

    static PelloraBrandingLevel* get(int branding_level_id);

    // For the editor. `class_name` is that of a record, such as "PelloraLink".

    bool need_ui(std::string_view class_name) const;
    static std::vector<std::string> get_subcategory_list(std::string_view class_name);
    /// Both leave the control as it is when `placeholder` does not describe one.
    void update_ui(Slider& slider) const;
    void update_ui(Dropdown& dropdown) const;
    static void update_ui_color(Dropdown& dropdown);
    /// -1 for a colour that is no preset.
    static int convert_color_to_preset(Color color);
    /// White for an index outside the presets.
    static Color convert_preset_to_color(int index);
};

/// A group of keys in the editor.
class PelloraBrandingGroupLevel : public Object {
public:
    std::string group_id, category, label, icon;

    bool need_ui(std::string_view class_name) const;
    static std::vector<PelloraBrandingGroupLevel*> get_group_list(std::string_view class_name);
    static PelloraBrandingGroupLevel* get_group_level_from_branding_level(const PelloraBrandingLevel& level);
};

/// Puts the keys of one category and subcategory into a group.
class PelloraBrandingCategoryLevel : public Object {
public:
    int branding_category_level_id = 0;
    std::string category, subcategory;
    bool active_app = false;
    /// A `group_id`.
    std::string group_app;

    bool need_ui(std::string_view class_name) const;
};

}  // namespace pellora
