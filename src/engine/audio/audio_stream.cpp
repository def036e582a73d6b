/*
 * Feeds one voice from a queue of OpenAL buffers. push() adds at the back and has_run_dry() takes
 * played buffers off the front, while buffers_ keeps the same order as OpenAL's queue, so that the
 * front of one is the front of the other.
 */
#define AL_ALEXT_PROTOTYPES
#include "engine/audio/audio_stream.h"

#include <AL/alext.h>

#include "engine/audio/audio.h"
#include "engine/base/time.h"

namespace engine {

void AudioStream::set_speed(float speed) {
    speed_ = speed;
    alSourcef(voice_.id(), AL_PITCH, speed);
}

void AudioStream::push(std::span<const std::int16_t> samples) {
    if (samples.empty()) return;
    const ALuint id = buffers_.emplace_back(samples, 2, audio::sample_rate).id();
    alSourceQueueBuffers(voice_.id(), 1, &id);
}

void AudioStream::play() {
    if (!has_run_dry() && !voice_.is_playing()) voice_.play();
}

void AudioStream::clear() {
    voice_.stop();
    // The queue is detached before its buffers are deleted, as OpenAL refuses to delete a buffer
    // that a source still uses.
    alSourcei(voice_.id(), AL_BUFFER, 0);
    buffers_.clear();
}

bool AudioStream::has_run_dry() {
    if (voice_.state() == AL_STOPPED) clear();
    ALint played = 0;
    alGetSourcei(voice_.id(), AL_BUFFERS_PROCESSED, &played);
    for (; played > 0 && !buffers_.empty(); --played) {
        ALuint id = 0;
        alSourceUnqueueBuffers(voice_.id(), 1, &id);
        buffers_.pop_front();
    }
    return buffers_.empty();
}

double AudioStream::seconds_left() const {
    double queued = 0;
    for (const SoundBuffer& buffer : buffers_) queued += buffer.seconds();
    double offset_and_latency[2] = {};
    alGetSourcedvSOFT(voice_.id(), AL_SEC_OFFSET_LATENCY_SOFT, offset_and_latency);
    const auto [offset, latency] = offset_and_latency;
    // Asked after the offset: a stopped source reports offset 0, which would count the whole queue
    // as unheard.
    if (voice_.state() == AL_STOPPED) return 0;
    if (!voice_.is_playing()) return queued - offset;
    // A sound card is heard a little after it has taken the samples; without one, this frame is yet to be mixed.
    const double lag = Mixer::instance().follows_frames() ? -time::delta() : latency;
    // Latency is real time, the queue is time at normal speed: at speed 2, a latency of 0.1 s
    // hides 0.2 s of samples.
    return std::max(0.0, queued - offset + lag * speed_);
}

}  // namespace engine
