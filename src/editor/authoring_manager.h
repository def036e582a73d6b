#pragma once

#include "core/prelude.h"

namespace pellora {

/// The author's avatar and selection.
class AuthoringManager {
public:
    static AuthoringManager& get_instance() { return singleton<AuthoringManager>(); }

    Handle<SceneObject> player, selected;

    /// Looks for the avatar in the loaded scene.
    void player_init();
    /// The origin stands for no place, and is ignored.
    void player_teleport(Vec3 position);
    void selection_add(SceneObject* object) { selected = object; }
    /// The selection stays until another takes its place, whatever is asked.
    void selection_clear(bool) {}
};

}  // namespace pellora
