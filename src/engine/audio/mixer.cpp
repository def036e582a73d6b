/*
 * Mixes sounds through one OpenAL device and context, which the first Voice opens. Voices enter
 * themselves in voices_, and playing one only raises a flag. Mixer::update() then drops finished
 * one-shots, places the listener and starts the flagged voices with a single call. Without a sound
 * card it also renders the frame's share of samples into memory.
 */
#define AL_ALEXT_PROTOTYPES
#include "engine/audio/mixer.h"

#include <AL/alext.h>
#include <dlfcn.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/host/host.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"

namespace engine {
namespace {

/// OpenAL's space is right-handed.
Vec3 to_openal(Vec3 vector) {
    return {vector.x, vector.y, -vector.z};
}

void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

/// ALSA, which OpenAL loads when it is installed, prints a screenful when there is no card.
void silence_alsa() {
    using Setter = int (*)(decltype(&ignore_alsa_error));
    // Looked up at run time, so that the engine also starts where ALSA is not installed. The
    // handle stays open, which keeps the library loaded with its handler set.
    void* library = dlopen("libasound.so.2", RTLD_LAZY);
    if (!library) return;
    if (void* setter = dlsym(library, "snd_lib_error_set_handler")) reinterpret_cast<Setter>(setter)(ignore_alsa_error);
}

ALCdevice* open_sound_card() {
    silence_alsa();
    ALCdevice* card = alcOpenDevice(nullptr);
    if (!card) log::info("There is no sound card; playing without sound");
    return card;
}

const SceneObject* find_ears() {
    for (const AudioListener* listener : scenes::find_all<AudioListener>()) {
        if (listener->is_live()) return &listener->object();
    }
    return Camera::main() ? &Camera::main()->object() : nullptr;
}

}  // namespace

// The span counts the samples of all channels: 88200 of them in stereo at 44100 Hz last 88200 / 2
// / 44100 = 1 second.
SoundBuffer::SoundBuffer(std::span<const std::int16_t> samples, int channels, int sample_rate)
    : seconds_(static_cast<double>(samples.size()) / channels / sample_rate) {
    alGenBuffers(1, &id_);
    alBufferData(id_, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), sample_rate);
}

SoundBuffer::~SoundBuffer() {
    alDeleteBuffers(1, &id_);
}

Voice::Voice() {
    Mixer& mixer = Mixer::instance();
    // OpenAL needs a current context before it can make a source.
    mixer.open();
    mixer.voices_.push_back(this);
    alGenSources(1, &id_);
    // OpenAL's default is a source at a fixed place in the world, so a voice that is never given a
    // position would be heard from the origin.
    set_position(std::nullopt);
}

Voice::~Voice() {
    // The source goes before buffer_, which is released after this body, because a buffer in use
    // cannot be deleted.
    alDeleteSources(1, &id_);
    std::erase(Mixer::instance().voices_, this);
}

// Voices with the same clip object share one buffer, found by searching the living voices, so its
// samples are uploaded once and freed with the last holder. This voice is searched too, so setting
// its own clip again uploads nothing. The clip must not be null.
void Voice::set_clip(std::shared_ptr<const AudioClip> clip) {
    const auto& voices = Mixer::instance().voices_;
    const auto twin = std::ranges::find(voices, clip, &Voice::clip_);
    auto buffer = twin != voices.end()
                      ? (*twin)->buffer_
                      : std::make_shared<SoundBuffer>(clip->samples(), clip->channels(), clip->sample_rate());
    // OpenAL does not change the buffer of a playing source. The old buffer is let go only after
    // the source has the new one.
    stop();
    alSourcei(id_, AL_BUFFER, static_cast<ALint>(buffer->id()));
    buffer_ = std::move(buffer);
    clip_ = std::move(clip);
}

void Voice::set_volume(float volume) {
    alSourcef(id_, AL_GAIN, clamp01(volume));
}

void Voice::set_looping(bool looping) {
    alSourcei(id_, AL_LOOPING, looping);
}

void Voice::set_position(std::optional<Vec3> position) {
    positional_ = position.has_value();
    const Vec3 place = to_openal(position.value_or(Vec3()));
    alSource3f(id_, AL_POSITION, place.x, place.y, place.z);
    alSourcei(id_, AL_SOURCE_RELATIVE, !positional_);
    // By default OpenAL Soft places only mono sounds in space; this places stereo ones as well.
    // The next setting sends the channels of a sound without a position straight to their
    // speakers.
    alSourcei(id_, AL_SOURCE_SPATIALIZE_SOFT, positional_);
    alSourcei(id_, AL_DIRECT_CHANNELS_SOFT, !positional_);
}

void Voice::pause() {
    // Also takes back a play() that update() has not carried out yet.
    starting_ = false;
    alSourcePause(id_);
}

void Voice::stop() {
    starting_ = false;
    alSourceRewind(id_);
}

ALint Voice::state() const {
    // This value stands when the query fails, so a voice that got no source counts as ended.
    ALint state = AL_STOPPED;
    alGetSourcei(id_, AL_SOURCE_STATE, &state);
    return state;
}

Mixer::~Mixer() {
    // The destructors of these voices delete OpenAL sources and change voices_, so they run while
    // the context and the members still exist.
    one_shots_.clear();
    if (context_) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

void Mixer::open() {
    // Marked as opened before the attempt, so a failure is logged once and not repeated for each
    // new voice.
    if (std::exchange(opened_, true)) return;
    if (!host::is_headless()) device_ = open_sound_card();
    follows_frames_ = !device_;
    if (follows_frames_) device_ = alcLoopbackOpenDeviceSOFT(nullptr);

    // clang-format off
    const ALCint in_memory[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                ALC_FREQUENCY, audio::sample_rate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    // clang-format on
    if (device_) context_ = alcCreateContext(device_, follows_frames_ ? in_memory : nullptr);
    if (!context_) return log::error("The sound mixer could not be started");
    alcMakeContextCurrent(context_);
    // Applies a gain that was set before there was a context.
    set_gain(gain_);
}

void Mixer::set_gain(float gain) {
    gain_ = clamp01(gain);
    if (context_) alListenerf(AL_GAIN, gain_);
}

void Mixer::play_to_end(std::unique_ptr<Voice> voice) {
    voice->play();
    one_shots_.push_back(std::move(voice));
}

void Mixer::update() {
    // A voice that waits to start counts as playing, so a one-shot added since the last update is
    // kept.
    std::erase_if(one_shots_, [](const auto& voice) { return !voice->is_playing(); });
    // Comes before the start, so that new sounds are heard from the right place from their first
    // sample.
    if (std::ranges::any_of(voices_, &Voice::positional_)) place_listener();
    start_voices();
    if (follows_frames_) mix_frame();
}

void Mixer::place_listener() const {
    const SceneObject* ears = find_ears();
    const Vec3 position = to_openal(ears ? ears->position() : Vec3());
    const Quat rotation = ears ? ears->rotation() : Quat();
    const Vec3 forward = to_openal(rotation * axis::forward), up = to_openal(rotation * axis::up);
    const float orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void Mixer::start_voices() {
    std::vector<ALuint> ids;
    for (Voice* voice : voices_) {
        // The flag is lowered before the id is checked; otherwise a voice without a source would
        // seem to play for ever.
        if (std::exchange(voice->starting_, false) && voice->id_) ids.push_back(voice->id_);
    }
    if (!ids.empty()) alSourcePlayv(static_cast<ALsizei>(ids.size()), ids.data());
}

void Mixer::mix_frame() {
    if (voices_.empty() && !monitor) return;
    // The rounding error is carried over, so the mix does not drift from the clock. At 48000 Hz
    // and 144 frames per second a frame is 333.33 samples: 333, 334 and 333 are rendered, 1000 in
    // three frames.
    unmixed_samples_ += static_cast<double>(time::delta()) * audio::sample_rate;
    const int count = static_cast<int>(std::lround(unmixed_samples_));
    unmixed_samples_ -= count;
    // Two floats for each stereo frame, zeroed so that the monitor gets silence when there is no
    // context.
    mix_.assign(2 * static_cast<std::size_t>(count), 0.0f);
    if (context_ && count > 0) alcRenderSamplesSOFT(device_, mix_.data(), count);
    if (monitor) monitor(mix_);
}

}  // namespace engine
