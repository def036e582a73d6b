#pragma once

#include "core/prelude.h"
#include "engine/video/video_player.h"

namespace pellora {

/// The player of the alternative back-end. It puts its picture on the renderer of its object, and loops by itself.
class MovieTexturePlayer final : public VideoPlayer {
public:
    enum class State { NOT_READY, READY, END, PLAYING, PAUSED, STOPPED, ERROR };

    /// `path` is as for `VideoManager::load_and_play`.
    MovieTexturePlayer(std::string path, bool loop, bool autoplay);

    const std::string file_name;
    bool loop;
    /// Runs when the video has opened and its size is known.
    std::function<void()> on_ready;
    /// Runs after a looping clip has been started again.
    std::function<void(MovieTexturePlayer&)> on_loop;

    State state() const;
    std::string state_name() const;
    /// Gives its object the video's proportions, keeping the width; as soon as they are known.
    void resize();

private:
    void handle(VideoEvent event);

    bool has_started_ = false, resize_wanted_ = false;
};

}  // namespace pellora
