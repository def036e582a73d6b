#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace engine {

/// An unchanging sound in memory, mono or stereo. Any thread.
class AudioClip {
public:
    /// From samples in -1..1, the channels in turn.
    static std::shared_ptr<AudioClip> create(std::span<const float> samples, int channels, int sample_rate);
    /// WAV, MP3, Ogg, AAC and the like, told apart by their content.
    static Result<std::shared_ptr<AudioClip>> decode(std::string_view bytes);
    /// Decodes at once, so it suits short sounds. Null when the file is none.
    static std::shared_ptr<AudioClip> from_file(const std::filesystem::path& file);

    using Loaded = std::function<void(Result<std::shared_ptr<AudioClip>>)>;
    /// Decodes on a worker, then calls `done` on the main thread.
    static void decode_async(std::string bytes, Loaded done);
    static void load_async(std::filesystem::path file, Loaded done);

    AudioClip(std::vector<std::int16_t> samples, int channels, int sample_rate);

    /// In seconds.
    float length() const;
    int channels() const { return channels_; }
    int sample_rate() const { return sample_rate_; }
    std::span<const std::int16_t> samples() const { return samples_; }

    /// The bytes of a 16-bit WAV file.
    std::string encode_wav() const;

private:
    std::vector<std::int16_t> samples_;
    int channels_, sample_rate_;
};

}  // namespace engine
