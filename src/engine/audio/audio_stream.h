#pragma once

#include <cstdint>
#include <list>
#include <span>

#include "engine/audio/mixer.h"

namespace engine {

/// Stereo sound at `audio::sample_rate` that is handed over piece by piece, such as a video's. Main thread only.
class AudioStream {
public:
    ~AudioStream() { clear(); }

    /// For its volume and position.
    Voice& voice() { return voice_; }
    /// Faster is also higher.
    void set_speed(float speed);

    void push(std::span<const std::int16_t> samples);
    /// Plays what has been pushed; call it each frame, as a stream that has run dry does not resume by itself.
    void play();
    void pause() { voice_.pause(); }
    void clear();

    /// Frees what has been played, and tells whether that was all.
    bool has_run_dry();
    /// How much of what has been pushed is yet to be heard after this frame, in seconds at normal speed.
    double seconds_left() const;

private:
    std::list<SoundBuffer> buffers_;
    Voice voice_;
    float speed_ = 1;
};

}  // namespace engine
