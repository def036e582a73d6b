#pragma once

#include <map>

#include "player/video/movie_texture_player.h"

namespace pellora {

/// The alternative video back-end.
class AltVideoManager {
public:
    static AltVideoManager& get_instance() { return singleton<AltVideoManager>(); }

    /// Plays on `target`, which stays its owner's, and returns the material that shows the video.
    std::shared_ptr<Material> load_and_play(const std::string& path, bool loop, bool autoplay, SceneObject& target,
                                            bool white = false);
    /// Returns `target`. With `reuse` the clip is registered: the calls below reach it, and `on_destroy` destroys it.
    SceneObject& load(const std::string& path, bool loop, bool autoplay, bool reuse, SceneObject& target,
                      bool white = false);

    // One registered clip; any other path is ignored.
    void play(const std::string& path, bool loop, bool replay);
    void stop(const std::string& path);
    bool is_end(const std::string& path) const;
    std::shared_ptr<Material> get_material(const std::string& path) const;

    // All registered clips.
    void stop();
    /// Stops and hides them.
    void standby();
    /// None is still opening or has failed.
    bool is_ready() const;
    /// Draws a diagnostic line for each.
    void on_gui() const;
    void on_destroy();

private:
    MovieTexturePlayer* find(const std::string& path) const;
    std::vector<MovieTexturePlayer*> players() const;

    std::map<std::string, Handle<MovieTexturePlayer>> loaded_movie_players_;
};

}  // namespace pellora
