#pragma once

#include "core/prelude.h"

namespace pellora {

/// A built-in link between the player's own fixed scenes: a button on the picture of one level scene that leads to
/// another. A row of "Levels/PelloraLinkLevel"; its titles are English, or Arabic while `Core`'s `english` is off.
class PelloraLinkLevel final : public Object {
public:
    int pellora_link_level_id = 0;
    /// The level scene that shows the button, and the one it leads to.
    int pellora_scene_level_id = 0, target_pellora_scene_level_id = 0;
    /// Pixels of the picture of the level scene that shows it.
    float x = 0, y = 0;
    /// The button's radius, and the seconds its ring takes to fill.
    float size = 80, duration = 2;
    std::string icon;
    std::string text, text_arabic;
    /// `text_arabic` shaped, in the order in which it is seen, and wrapped, for whatever wants it as a plain string;
    /// made by `init`. The button shows `text_arabic` itself, which its label orders and wraps.
    std::string text_arabic_expanded;

    /// Prepares the Arabic title. Run on every row once the level tables are loaded.
    void init();
    /// The button under `parent`; null when its template is missing.
    SceneObject* create(SceneObject& parent) const;
};

}  // namespace pellora
