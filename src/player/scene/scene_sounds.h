#pragma once

#include "model/fwd.h"

namespace pellora {

/// The object "music", which plays on from scene to scene.
class SceneMusic final : public Component {
public:
    /// Null when there is no such object.
    static SceneMusic* find();
    /// Made when there is none. It outlasts scene loads.
    static SceneMusic& shared();

    AudioSource& source() const;
    /// Plays the track of that name. `load` puts its clip on the source, and is skipped when it is there already.
    void play(const std::string& track, bool loop, float volume, const std::function<void(AudioSource&)>& load);

private:
    std::string track_;
};

/// The sounds that end with a scene: its background audio and its four corner sounds.
class SceneSounds final : public Component {
public:
    /// Starts them, and the scene's music, which may stand in the scene under `root`. Destroying the object of the
    /// result ends all but the music.
    static SceneSounds& start_for(const PelloraMedia& scene, SceneObject& root);

    /// Once a frame: blends the corner sounds by where `head` looks in the scene.
    void update_spatial_audio_old(const SceneObject& root, const SceneObject& head);

private:
    void init_spatial_audio_old(const PelloraMedia& scene);

    /// Clockwise from the front left; empty unless the scene has all four.
    std::vector<Handle<AudioSource>> corners_;
    bool spatial_played_old_ = false;
};

}  // namespace pellora
