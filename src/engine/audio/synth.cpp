/*
 * Sums notes into samples_, a mono buffer that grows to the end of the latest one. Each kind of
 * note is a function of the seconds since its start, which add() samples, fades at both ends and
 * lays over what is there. clip() scales a copy, so more notes can follow.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio.h"

namespace engine {
namespace {

/// Long enough that a note neither starts nor ends with a click.
constexpr float edge_seconds = 0.005f;

// The decay is counted over the whole note: with 5, a partial ends at e^-5, about 0.7 % of its
// start, whatever the length.
struct Partial {
    float ratio, gain, decay;
};
// The gains add up to 1, so a chime never exceeds its own gain.
constexpr Partial bell[] = {{1, 0.7f, 5}, {2, 0.2f, 8}, {3.01f, 0.07f, 12}, {4.2f, 0.03f, 18}};

float sine(double cycles) {
    return static_cast<float>(std::sin(2 * std::numbers::pi * cycles));
}

}  // namespace

float Synth::frequency(int note) {
    // Twelve notes double the frequency: 81 gives 440 * 2^(12 / 12) = 880 Hz.
    return 440 * std::exp2(static_cast<float>(note - 69) / 12);
}

template <class Wave>
Synth& Synth::add(float start, float length, Wave wave) {
    // Neither time may be negative, as both become unsigned.
    const auto first = static_cast<std::size_t>(std::lround(start * audio::sample_rate));
    const auto count = static_cast<std::size_t>(std::lround(length * audio::sample_rate));
    samples_.resize(std::max(samples_.size(), first + count));
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / audio::sample_rate;
        // Rises from 0 to 1 and falls again at the end: 1 ms into a note it is 0.001 / 0.005 =
        // 0.2.
        const double edge = std::min({1.0, t / edge_seconds, (length - t) / edge_seconds});
        samples_[first + i] += static_cast<float>(wave(t) * edge);
    }
    return *this;
}

Synth& Synth::tone(float start, float length, float hertz, float gain) {
    return glide(start, length, hertz, hertz, gain);
}

Synth& Synth::glide(float start, float length, float from_hertz, float to_hertz, float gain) {
    // The phase is the sum of all pitches so far, hence the half: from 400 to 800 Hz in 1 s makes
    // 600 cycles. Multiplying t by the current pitch would overshoot the target.
    return add(start, length,
               [=](double t) { return gain * sine(t * (from_hertz + (to_hertz - from_hertz) * t / length / 2)); });
}

Synth& Synth::chime(float start, float length, float hertz, float gain) {
    return add(start, length, [=](double t) {
        double sum = 0;
        for (const Partial& partial : bell) {
            sum += partial.gain * std::exp(-partial.decay * t / length) * sine(t * hertz * partial.ratio);
        }
        return gain * sum;
    });
}

Synth& Synth::melody(std::initializer_list<int> notes, float step, float start, float gain) {
    // Notes ring into the next ones: a step of 0.08 s gives 0.6 s, one of 0.3 s gives 0.9 s.
    const float ringing = std::max(0.6f, 3 * step);
    for (const int note : notes) {
        chime(start, ringing, frequency(note), gain);
        start += step;
    }
    return *this;
}

std::shared_ptr<AudioClip> Synth::clip() const {
    // Starting at 1 leaves quiet sounds as they are; a peak of 1.5 divides everything by 1.5.
    float peak = 1;
    for (const float sample : samples_) peak = std::max(peak, std::abs(sample));
    std::vector<float> scaled = samples_;
    for (float& sample : scaled) sample /= peak;
    return AudioClip::create(scaled, 1, audio::sample_rate);
}

}  // namespace engine
