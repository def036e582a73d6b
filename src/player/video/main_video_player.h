#pragma once

#include "core/prelude.h"
#include "engine/video/video_player.h"

namespace pellora {

/// The player of the main back-end. `get<VideoPlayer>()` finds the player of either.
class MainVideoPlayer final : public VideoPlayer {
public:
    MainVideoPlayer() : VideoPlayer(VideoBackend::FFmpeg) {}

    /// The file or URL that it plays.
    std::string video_path;
    /// Decides what happens at the end of the video; without it the video starts again.
    std::function<void(MainVideoPlayer&)> on_loop;
};

/// Keeps a player's picture on the renderer of its object.
class VideoMeshApplier final : public Component {
public:
    Handle<VideoPlayer> player;
    /// Shown until the first picture.
    std::shared_ptr<Texture> default_texture;

protected:
    void late_update() override;
};

}  // namespace pellora
