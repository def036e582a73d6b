#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

/// Makes short mono sounds from notes laid over each other. Times are seconds. Needs no running engine.
///
///     DEFINE_RESOURCE(AudioClip, "Audio/done", [] { return Synth().melody({72, 76, 79}, 0.08f).clip(); });
class Synth {
public:
    /// Of a MIDI note number: 60 is the middle C, 69 is 440 Hz.
    static float frequency(int note);

    /// An even tone with soft ends.
    Synth& tone(float start, float length, float hertz, float gain = 0.4f);
    /// A tone that slides from one pitch to another.
    Synth& glide(float start, float length, float from_hertz, float to_hertz, float gain = 0.4f);
    /// A struck bell that has died away after `length`.
    Synth& chime(float start, float length, float hertz, float gain = 0.4f);
    /// Chimes of these notes, `step` apart.
    Synth& melody(std::initializer_list<int> notes, float step, float start = 0, float gain = 0.3f);

    /// As long as its last note, and turned down if it would distort.
    std::shared_ptr<AudioClip> clip() const;

private:
    template <class Wave>
    Synth& add(float start, float length, Wave wave);

    std::vector<float> samples_;
};

}  // namespace engine
