#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "engine/assets/bitmap.h"
#include "engine/render/texture.h"

/// FFmpeg's objects with owners, for the engine's own use. Everything here may block.
namespace engine::ffmpeg {

struct Free {
    void operator()(AVFormatContext* input) const;
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(SwrContext* context) const { swr_free(&context); }
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
using Input = std::unique_ptr<AVFormatContext, Free>;
using Codec = std::unique_ptr<AVCodecContext, Free>;
using Packet = std::unique_ptr<AVPacket, Free>;
using Frame = std::unique_ptr<AVFrame, Free>;

std::string describe(int error);

/// A file can lead only to other files, and a URL only to other URLs. Setting `cancelled` ends every wait on the input.
Result<Input> open_location(const std::string& location, const std::atomic<bool>* cancelled = nullptr);
/// `bytes` must outlive the input, which can lead nowhere else.
Result<Input> open_memory(std::string_view bytes);

/// Null when there is none of that type. Of several, one that belongs with `related`.
AVStream* best_stream(AVFormatContext& input, AVMediaType type, const AVStream* related = nullptr);
/// With `hardware`, the graphics card decodes if it can.
Result<Codec> open_codec(const AVStream& stream, bool hardware = false);
/// Reads on until the stream's next frame; null at the end.
Frame decode_next(AVFormatContext& input, const AVStream& stream, AVCodecContext& codec);

/// Turns decoded sound of any kind into 16-bit samples.
class Resampler {
public:
    Resampler(int channels, int sample_rate) : channels_(channels), sample_rate_(sample_rate) {}

    void append(const AVFrame& frame, std::vector<std::int16_t>& samples);

private:
    int channels_, sample_rate_;
    std::unique_ptr<SwrContext, Free> context_;
    /// The format, rate and channel count that `context_` takes.
    std::tuple<int, int, int> source_;
};

/// Turns decoded pictures of any kind into the engine's. Each function gives none for a kind that it cannot.
class PictureConverter {
public:
    /// Copies nothing when the planes are already as a texture takes them.
    std::optional<VideoFrame> to_video_frame(Frame frame);
    std::optional<Bitmap> to_bitmap(const AVFrame& frame, Size size);

private:
    bool prepare(const AVFrame& frame, Size size, AVPixelFormat format);

    std::unique_ptr<SwsContext, Free> context_;
};

}  // namespace engine::ffmpeg
