#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/base/result.h"
#include "engine/render/texture.h"

/// What a video back-end has to do. Times are seconds from the video's start.
namespace engine {

/// A server that sends nothing for this long has vanished.
inline constexpr std::chrono::seconds network_timeout{15};

/// Whether a location is a URL; anything else is a file's path.
inline bool is_remote(std::string_view location) {
    return location.starts_with("http://") || location.starts_with("https://") || location.starts_with("rtsp://");
}

struct MediaInfo {
    /// Zero when unknown.
    double duration = 0;
    /// False when it is only estimated, so that an earlier end is no fault.
    bool duration_is_exact = true;
    Size size;
    bool has_pictures = false, has_sound = false;
    /// Those that are known without reading the video, in order.
    std::vector<double> key_frames;
};

struct Picture {
    double time = 0, duration = 0;
    VideoFrame frame;

    double end() const { return time + duration; }
};

struct Sound {
    double time = 0;
    /// Stereo, at `audio::sample_rate`.
    std::vector<std::int16_t> samples;

    double end() const { return time + static_cast<double>(samples.size()) / 2 / audio::sample_rate; }
};

/// One video being decoded. All calls come from one thread, which is not the main one.
class Decoder {
public:
    struct Options {
        std::string location;
        bool hardware = false;
    };
    enum class Poll { Got, Later, End };

    virtual ~Decoder() = default;

    virtual Result<MediaInfo> open() = 0;
    /// These two may compute, but never wait for data.
    virtual Poll read(Picture& picture) = 0;
    virtual Poll read(Sound& sound) = 0;
    /// What is read next starts at or before that time.
    virtual void seek(double seconds) = 0;
    /// Why the video has ended early; empty when it has not.
    virtual std::string failure() = 0;
};

// Setting `cancelled`, which outlives the decoder, ends whatever it waits for.
std::unique_ptr<Decoder> make_ffmpeg_decoder(Decoder::Options options, const std::atomic<bool>& cancelled);
std::unique_ptr<Decoder> make_gstreamer_decoder(Decoder::Options options, const std::atomic<bool>& cancelled);

}  // namespace engine
