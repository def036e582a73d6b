/*
 * Captures the stereo mix while the engine runs and reduces it to one amplitude per channel. Both
 * measurements go through record, which discards the samples of the previous one. They divide by
 * the number of samples, so the duration must be above zero.
 */
#include "support/sound_meter.h"

#include <numbers>

#include "engine/audio/audio.h"

namespace pellora {

SoundMeter::SoundMeter(TestEngine& engine) : engine_(engine) {}

void SoundMeter::record(std::chrono::milliseconds duration) {
    samples_.clear();
    audio::set_monitor([this](std::span<const float> mix) {
        for (std::size_t i = 0; i < mix.size(); i += 2) samples_.emplace_back(mix[i], mix[i + 1]);
    });
    engine_.run_for(duration);
    // The monitor holds `this`, so it is taken off before the meter can go away.
    audio::set_monitor({});
}

SoundMeter::Levels SoundMeter::listen(std::chrono::milliseconds duration) {
    record(duration);
    Vec2 energy;
    for (const Vec2& sample : samples_) energy += sample * sample;
    // A sine of amplitude 0.4 has a mean square of 0.08; doubled that is 0.16, whose root is 0.4
    // again.
    const Vec2 level = glm::sqrt(2.0f * energy / static_cast<float>(samples_.size()));
    return {level.x, level.y};
}

SoundMeter::Levels SoundMeter::listen_for(float hertz, std::chrono::milliseconds duration) {
    record(duration);
    Vec2 in_phase, out_of_phase;
    // Summing against both a cosine and a sine makes the phase of the tone irrelevant.
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const double angle = 2 * std::numbers::pi * hertz * static_cast<double>(i) / audio::sample_rate;
        in_phase += samples_[i] * static_cast<float>(std::cos(angle));
        out_of_phase += samples_[i] * static_cast<float>(std::sin(angle));
    }
    const Vec2 level =
        2.0f * glm::sqrt(in_phase * in_phase + out_of_phase * out_of_phase) / static_cast<float>(samples_.size());
    return {level.x, level.y};
}

}  // namespace pellora
