#pragma once

#include "player/video/main_video_player.h"
#include "player/video/video_manager.h"

namespace pellora {

/// The main video back-end.
class MainVideoManager {
public:
    static MainVideoManager& get_instance() { return singleton<MainVideoManager>(); }

    /// Replaces the player on `target`, and returns `target`. A cached file that cannot be played is deleted.
    SceneObject& load_and_play(const std::string& path, SceneObject& target, const VideoOptions& options = {});
    /// Closes the video of every main player, active or not.
    void clear();

private:
    std::vector<Handle<MainVideoPlayer>> players_;
};

namespace MainVideoExtension {

/// Width over height; 1.5 while they are unknown.
float aspect_ratio(const VideoPlayer& player);
/// At the first picture of its main player, makes `object` and its children's rectangles `gain` high and as wide as the
/// video asks.
void adjust_ratio(SceneObject& object, float gain);

}  // namespace MainVideoExtension
}  // namespace pellora
