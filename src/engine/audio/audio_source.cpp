/*
 * Gives a scene component a mixer voice for as long as its sound lasts. play() creates the voice,
 * and late_update() copies the public fields into it, so changes to them are heard while it plays.
 * A null voice_ means silence.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/mixer.h"
#include "engine/scene/scene_object.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other),
      volume(other.volume),
      loop(other.loop),
      positional(other.positional),
      play_on_awake(other.play_on_awake),
      clip_(other.clip_) {}

void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
}

void AudioSource::play() {
    if (!clip_ || !is_live()) return;
    if (!voice_) voice_ = std::make_shared<Voice>();
    // This also stops and rewinds the voice, so play() during playback starts over.
    voice_->set_clip(clip_);
    voice_->set_looping(loop);
    apply_settings(*voice_);
    voice_->play();
}

void AudioSource::stop() {
    voice_.reset();
}

bool AudioSource::is_playing() const {
    return voice_ && voice_->is_playing();
}

void AudioSource::awake() {
    if (play_on_awake) play();
}

void AudioSource::late_update() {
    // A sound that has ended by itself gives its voice back here.
    if (!is_playing()) return stop();
    voice_->set_looping(loop);
    apply_settings(*voice_);
}

void AudioSource::live_changed(bool live) {
    if (!live) stop();
}

void AudioSource::apply_settings(Voice& voice) const {
    voice.set_volume(volume);
    voice.set_position(positional ? std::optional(object().position()) : std::nullopt);
}

}  // namespace engine
