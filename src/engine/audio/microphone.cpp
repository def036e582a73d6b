/*
 * Records through SDL's own capture queue, which samples() empties into samples_ up to a fixed
 * limit. clip() calls samples() first, so it holds what has arrived until then.
 */
#include "engine/audio/microphone.h"

#include <SDL.h>

#include "engine/audio/audio_clip.h"

namespace engine {

Result<std::unique_ptr<Microphone>> Microphone::open(int max_seconds) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Error{SDL_GetError()};
    const SDL_AudioSpec format{.freq = sample_rate, .format = AUDIO_S16SYS, .channels = 1, .samples = 1024};
    // Without a callback SDL queues the input, and with no changes allowed it converts to the
    // format asked for.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, SDL_TRUE, &format, nullptr, 0);
    if (device == 0) {
        Error error{SDL_GetError()};
        // No Microphone exists yet whose destructor would balance the init.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    // SDL opens devices paused.
    SDL_PauseAudioDevice(device, SDL_FALSE);
    return std::unique_ptr<Microphone>(new Microphone(device, std::size_t{sample_rate} * max_seconds));
}

Microphone::~Microphone() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::span<const std::int16_t> Microphone::samples() {
    constexpr std::size_t sample_bytes = sizeof(std::int16_t);
    const std::size_t had = samples_.size();
    // The stored size never exceeds max_samples_, so this difference cannot wrap around.
    const std::size_t arrived = std::min(SDL_GetQueuedAudioSize(device_) / sample_bytes, max_samples_ - had);
    samples_.resize(had + arrived);
    if (arrived > 0) SDL_DequeueAudio(device_, &samples_[had], static_cast<Uint32>(arrived * sample_bytes));
    // A full recording stops the device, or SDL's queue would go on growing unread.
    if (samples_.size() == max_samples_) SDL_PauseAudioDevice(device_, SDL_TRUE);
    return samples_;
}

std::shared_ptr<AudioClip> Microphone::clip() {
    const auto heard = samples();
    return std::make_shared<AudioClip>(std::vector(heard.begin(), heard.end()), 1, sample_rate);
}

}  // namespace engine
