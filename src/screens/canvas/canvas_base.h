#pragma once

#include "core/screen/parse_base.h"

namespace pellora {

/// A screen drawn on a canvas, in a scene of its own or added to the player. Each frame it shows one of its three
/// roots: the download modal while the file cache downloads, else the loading sign or the content.
class canvas_base : public parse_base {
public:
    /// Each is optional. The background holds a raw image, and never shows in the player.
    Handle<SceneObject> default_background, canvas_root, loading_root, modal_download_root;
    /// Free for subclasses; nothing here reads it.
    bool is_loading = false;
    /// Shows the loading sign in place of the content, from the next frame on.
    bool in_loading = false;

    void on_start() override;
    void on_update() override;

    void loading_start() { in_loading = true; }
    void loading_end() { in_loading = false; }
    void init_default_background();
    void loading_indicator_update();
};

/// The back button of phone builds.
class canvas_back final : public canvas_base {
public:
    bool editor_only = false;

    void on_start() override;
};

/// The logo beside the editor's panels.
class canvas_logo final : public canvas_base {
public:
    void on_start() override;
};

namespace canvas_base_enstension {

/// The first object of that name in a depth-first walk that starts with `go` itself; null when there is none.
SceneObject* find_from_children(SceneObject& go, std::string_view name);

/// The `T` on that object; null when either is missing.
template <class T>
T* find_from_children(SceneObject& go, std::string_view name) {
    SceneObject* found = find_from_children(go, name);
    return found ? found->get<T>() : nullptr;
}

}  // namespace canvas_base_enstension
}  // namespace pellora
