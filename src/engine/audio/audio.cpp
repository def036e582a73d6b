/*
 * Passes calls on to the one `Mixer`, which holds the state.
 */
#include "engine/audio/audio.h"

#include "engine/audio/mixer.h"

namespace engine::audio {

float master_gain() {
    return Mixer::instance().gain();
}

void set_master_gain(float gain) {
    Mixer::instance().set_gain(gain);
}

void play_at_point(std::shared_ptr<const AudioClip> clip, Vec3 position, float volume) {
    if (!clip) return;
    // The voice is set up completely before the mixer takes ownership; the caller keeps no handle
    // with which to stop or move it.
    auto voice = std::make_unique<Voice>();
    voice->set_clip(std::move(clip));
    voice->set_position(position);
    voice->set_volume(volume);
    Mixer::instance().play_to_end(std::move(voice));
}

void set_monitor(std::function<void(std::span<const float>)> monitor) {
    Mixer::instance().monitor = std::move(monitor);
}

void update() {
    Mixer::instance().update();
}

}  // namespace engine::audio
