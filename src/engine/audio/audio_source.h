#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

class Voice;

/// Plays one clip at a time. It stops when it is disabled or its object goes inactive. Fields may be set at any time.
class AudioSource final : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    /// A clone has the same clip and settings, and is not playing.
    AudioSource(const AudioSource& other);

    /// 0..1; anything below is silence.
    float volume = 1;
    bool loop = false;
    /// Heard from where its object is, and fainter with distance; else the same wherever the listener turns.
    bool positional = false;
    /// Starts the clip that it has when it awakes.
    bool play_on_awake = false;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Another clip stops the one that is playing.
    void set_clip(std::shared_ptr<AudioClip> clip);

    /// From the beginning. Sources started in one frame run in step.
    void play();
    void stop();
    bool is_playing() const;

protected:
    void awake() override;
    void late_update() override;
    void live_changed(bool live) override;

private:
    void apply_settings(Voice& voice) const;

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<Voice> voice_;
};

/// The ears for positional sounds: the oldest live one counts. Without any, the main camera listens.
class AudioListener final : public Cloneable<AudioListener> {};

}  // namespace engine
