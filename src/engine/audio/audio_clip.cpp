/*
 * Turns encoded sound or float samples into 16-bit samples in memory, with the channels in turn,
 * and writes them out again as WAV. `decode` does the main work through ffmpeg: it picks a stream,
 * opens its codec and resamples frame after frame into one vector. `from_file` blocks, while the
 * async functions run the same decoding as a task and pass `done` on to it.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/base/files.h"
#include "engine/base/tasks.h"
#include "engine/video/ffmpeg.h"

namespace engine {
namespace {

/// A gigabyte: an hour and a half of stereo sound.
constexpr std::size_t max_samples = std::size_t{1} << 29;

Result<std::shared_ptr<AudioClip>> decode_file(const std::filesystem::path& file) {
    const auto bytes = files::read(file);
    if (!bytes) return Error{bytes.error()};
    return AudioClip::decode(*bytes);
}

}  // namespace

AudioClip::AudioClip(std::vector<std::int16_t> samples, int channels, int sample_rate)
    : samples_(std::move(samples)), channels_(channels), sample_rate_(sample_rate) {}

std::shared_ptr<AudioClip> AudioClip::create(std::span<const float> samples, int channels, int sample_rate) {
    std::vector<std::int16_t> whole(samples.size());
    std::ranges::transform(samples, whole.begin(), [](float sample) {
        // Clamped first, because a sample beyond the range would not fit 16 bits. 1 becomes 32767
        // and -1 becomes -32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * INT16_MAX));
    });
    return std::make_shared<AudioClip>(std::move(whole), channels, sample_rate);
}

Result<std::shared_ptr<AudioClip>> AudioClip::decode(std::string_view bytes) {
    auto input = ffmpeg::open_memory(bytes);
    if (!input) return Error{"not a sound: " + input.error()};
    const AVStream* stream = ffmpeg::best_stream(**input, AVMEDIA_TYPE_AUDIO);
    if (!stream) return Error{"the file holds no sound"};
    auto codec = ffmpeg::open_codec(*stream);
    if (!codec) return Error{codec.error()};

    // Mono stays mono and everything else becomes stereo, so six channels are mixed down to two.
    const int channels = (*codec)->ch_layout.nb_channels == 1 ? 1 : 2;
    // The clip keeps the rate of its source; that of the mix stands in when the codec states none.
    const int sample_rate = (*codec)->sample_rate > 0 ? (*codec)->sample_rate : audio::sample_rate;
    ffmpeg::Resampler resampler(channels, sample_rate);
    std::vector<std::int16_t> samples;
    while (const ffmpeg::Frame frame = ffmpeg::decode_next(**input, *stream, **codec)) {
        resampler.append(*frame, samples);
        // Checked after each frame, so a short file that unpacks to endless sound is stopped soon
        // after the limit.
        if (samples.size() > max_samples) return Error{"the sound is too long"};
    }
    if (samples.empty()) return Error{"the sound cannot be decoded"};
    // Growing can leave much spare capacity, which the clip would hold for as long as it lives.
    samples.shrink_to_fit();
    return std::make_shared<AudioClip>(std::move(samples), channels, sample_rate);
}

std::shared_ptr<AudioClip> AudioClip::from_file(const std::filesystem::path& file) {
    // The reason for a failure is dropped here; use `decode` or `load_async` where it matters.
    const auto clip = decode_file(file);
    return clip ? *clip : nullptr;
}

void AudioClip::decode_async(std::string bytes, Loaded done) {
    // The task owns the bytes, since `decode` only views them.
    tasks::run([bytes = std::move(bytes)] { return decode(bytes); }, std::move(done));
}

void AudioClip::load_async(std::filesystem::path file, Loaded done) {
    tasks::run([file = std::move(file)] { return decode_file(file); }, std::move(done));
}

float AudioClip::length() const {
    // Divided in double, as a float cannot hold every count above 2^24. 96000 stereo samples at
    // 48000 make 1 second.
    return static_cast<float>(static_cast<double>(samples_.size()) / channels_ / sample_rate_);
}

std::string AudioClip::encode_wav() const {
    std::string wav;
    const auto put = [&wav](std::size_t number, int bytes) {
        // WAV numbers have the low byte first: 48000, or BB80 in hex, is written in four bytes as
        // 80 BB 00 00.
        for (int i = 0; i < bytes; ++i) wav += static_cast<char>(number >> 8 * i & 255);
    };
    const std::size_t data_bytes = 2 * samples_.size(), frame_bytes = 2 * channels_;
    wav += "RIFF";
    // The size of all that follows this field: 4 for "WAVE", 24 for the format chunk and 8 for the
    // head of the data chunk make 36, plus the samples.
    put(36 + data_bytes, 4);
    wav += "WAVEfmt ";
    put(16, 4);  // the length of this chunk
    put(1, 2);   // plain samples
    put(channels_, 2);
    put(sample_rate_, 4);
    // Bytes per second: 48000 in stereo is 48000 * 4 = 192000.
    put(sample_rate_ * frame_bytes, 4);
    put(frame_bytes, 2);
    put(16, 2);  // bits in a sample
    wav += "data";
    put(data_bytes, 4);
    for (const std::int16_t sample : samples_) put(static_cast<std::uint16_t>(sample), 2);
    return wav;
}

}  // namespace engine
