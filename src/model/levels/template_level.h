#pragma once

#include "model/fwd.h"

namespace pellora {

/// The templates that the code gives a role.
namespace template_id {
/// A step that is passed over in dual view.
inline constexpr int flat_view_only = 3;
/// A home that switches the option buttons on.
inline constexpr int home_with_options = 7;
inline constexpr int home_grid = 10;
inline constexpr int editor_home = 11;
inline constexpr int editor_username = 12;
inline constexpr int editor_password = 13;
/// The ring of scenes; like the editor's home, it is entered in the flat view.
inline constexpr int home_ring = 14;
inline constexpr int language = 17;
}  // namespace template_id

/// A kind of screen that a project can put before the viewer.
class PelloraTemplateLevel : public Object {
public:
    static constexpr std::string_view SUBCATEGORY_BEFORE = "before", SUBCATEGORY_EDITOR = "editor";

    int template_level_id = 0;
    bool is_default = false, local = true, active = false;
    /// The scene of its 2D form.
    std::string scene_name;
    /// The canvas of its 3D form.
    std::string canvas_name;
    std::string label, description, thumbnail_path;
    int num_media_link = 1;
    bool web_2d = false, web_3d = false;
    /// Which forms it has.
    bool app_2d = true, app_3d = false;
    /// The hash of the packaged panorama behind its 3D form.
    std::string app_3d_background;
    float app_3d_depth = 300;
    /// The flow it belongs to.
    std::string subcategory{SUBCATEGORY_BEFORE};
    bool folder_enabled = false;

    static PelloraTemplateLevel* get(int template_level_id);
    /// The project's home, or else the table's first row, which stands for none.
    static PelloraTemplateLevel* get_home_template();

    bool is_subcategory_before() const { return subcategory == SUBCATEGORY_BEFORE; }
    /// The `subcategory` of the branding levels that belong to this template.
    std::string branding_subcategory() const { return concat("template_level_id_", template_level_id); }
    /// The project's setting for this template's key with that tag.
    PelloraBranding* get_branding_by_tag(std::string_view tag) const;
};

class PelloraTemplate : public PelloraTemplateLevel {};

}  // namespace pellora
