#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/math.h"
#include "engine/base/singleton.h"

/// OpenAL, for the other files of this folder.
namespace engine {

/// Samples that OpenAL holds.
class SoundBuffer {
public:
    SoundBuffer(std::span<const std::int16_t> samples, int channels, int sample_rate);
    SoundBuffer(const SoundBuffer&) = delete;
    ~SoundBuffer();

    ALuint id() const { return id_; }
    double seconds() const { return seconds_; }

private:
    ALuint id_ = 0;
    double seconds_;
};

/// One sound of the mix. When OpenAL has no more to give, it behaves like a sound that has ended.
class Voice {
public:
    Voice();
    Voice(const Voice&) = delete;
    ~Voice();

    void set_clip(std::shared_ptr<const AudioClip> clip);
    void set_volume(float volume);
    void set_looping(bool looping);
    /// None for a sound that comes from no direction.
    void set_position(std::optional<Vec3> position);

    /// Starts or resumes at the end of the frame, together with the others.
    void play() { starting_ = true; }
    void pause();
    /// Also rewinds.
    void stop();
    bool is_playing() const { return starting_ || state() == AL_PLAYING; }

    ALuint id() const { return id_; }
    ALint state() const;

private:
    friend class Mixer;

    ALuint id_ = 0;
    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<SoundBuffer> buffer_;
    bool starting_ = false, positional_ = false;
};

class Mixer {
public:
    static Mixer& instance() { return singleton<Mixer>(); }
    ~Mixer();

    std::function<void(std::span<const float>)> monitor;

    float gain() const { return gain_; }
    void set_gain(float gain);
    /// Plays the voice, and keeps it until it has ended.
    void play_to_end(std::unique_ptr<Voice> voice);
    /// Whether the mix advances with the frame clock, as it does when no sound card drives it.
    bool follows_frames() const { return follows_frames_; }
    void update();

private:
    friend class Voice;

    void open();
    void place_listener() const;
    void start_voices();
    void mix_frame();

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool opened_ = false, follows_frames_ = true;
    float gain_ = 1;
    double unmixed_samples_ = 0;
    std::vector<float> mix_;
    std::vector<Voice*> voices_;
    std::vector<std::unique_ptr<Voice>> one_shots_;
};

}  // namespace engine
