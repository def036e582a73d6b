#pragma once

#include <map>

#include "core/prelude.h"

namespace pellora {

/// Files that the platform hands over, the media volume and video thumbnails.
class IntentPlugin : public Object {
public:
    static IntentPlugin& get_instance() { return singleton<IntentPlugin>(); }

    /// The file last handed to the application, as a percent-escaped URI; empty when there is none. It stays until
    /// `set_path` replaces it.
    std::string get_path();
    void set_path(std::string path) { path_ = std::move(path); }
    /// The chosen file comes back through `get_path`.
    void open_gallery();

    void volume_raise();
    void volume_lower();

    using ThumbnailAction = std::function<void(SceneObject& target, const std::shared_ptr<Texture>&)>;
    /// Writes a video's thumbnail to `save_path` unless a file is there. With `async`, it is then loaded and handed to
    /// `action`, if `target` still exists; a later request for the same `save_path` takes this one's place.
    void create_and_save_thumbnail(const std::string& video_path, const std::string& save_path, bool require_micro,
                                   bool async, SceneObject* target, ThumbnailAction action);
    /// Completes the request that waits for this file, if any.
    void on_post_execute_thumbnail(const std::string& save_path);

private:
    struct Receiver {
        Handle<SceneObject> target;
        ThumbnailAction action;
    };

    std::string path_;
    std::map<std::string, Receiver> async_receivers_;
    std::map<std::string, std::shared_ptr<Texture>> cache_;
};

namespace PelloraUtils {

inline constexpr std::string_view supported_video_format[] = {".avi",  ".mp4", ".3gp", ".ts",
                                                              ".webm", ".mkv", ".f4v", ".flv"};

/// `path` with every video extension, wherever it occurs, replaced by ".png".
std::string get_icon_path(std::string path);

}  // namespace PelloraUtils
}  // namespace pellora
