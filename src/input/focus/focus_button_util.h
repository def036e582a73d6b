#pragma once

#include "core/prelude.h"
#include "input/focus/focus_button_behaviour.h"

namespace pellora {

/// Makes focus buttons from templates.
struct FocusButtonUtil {
    using PressAction = FocusButtonBehaviour::PressAction;
    using FocusAction = FocusButtonBehaviour::FocusAction;

    /// Where a template keeps the object whose renderer shows its icon.
    static constexpr const char* icon_plane_path = "GameObject/Plane";

    /// A new root object, scaled by `radius` / 100. Null when the template is missing or has no button on its root.
    static SceneObject* create_focus_button(Vec3 position, PressAction on_pressed_action, float speed, float radius,
                                            std::string_view template_path, bool debug = false,
                                            FocusAction on_active_action = {}, FocusAction on_inactive_action = {},
                                            FocusAction on_focus_action = {}, FocusAction on_defocus_action = {},
                                            bool refocus = false, bool continuous = false);

    /// A labelled icon that raises the named event `eventname`. With a `local_thumbnail_path`, that video's
    /// thumbnail replaces the icon; `instance`, when given, is bound to the button.
    static SceneObject* create_generic_button(Vec3 position, float duration, float focus_size,
                                              std::string_view icon_path, Vec3 icon_scale, std::string eventname,
                                              std::string label, int font_size, SceneObject* parent,
                                              const std::string& local_thumbnail_path = {}, const Value& instance = {});
};

}  // namespace pellora
