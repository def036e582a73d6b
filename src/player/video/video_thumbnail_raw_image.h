#pragma once

#include "core/prelude.h"

namespace pellora {

/// Puts the thumbnails of video files on raw images and renderers.
class VideoThumbnailRawImage final : public Component {
public:
    using Action = std::function<void(const std::shared_ptr<Texture>&)>;

    /// Where the thumbnail of a video is kept, in the data folder.
    static std::string get_save_path(const std::string& path);
    /// Shows `texture` on the raw image and the renderer of `target`, whichever it has.
    static void apply(SceneObject& target, const std::shared_ptr<Texture>& texture);

    /// Makes the thumbnail unless it is there already, applies it and calls `action`. Nothing happens for a file that
    /// is no video.
    void load_thumbnail(const std::string& video_path, SceneObject& target, Action action = {});

    /// Of the last request.
    std::string save_path;
};

}  // namespace pellora
