/*
 * Wraps FFmpeg's opening, decoding and conversion in owning types and error results. An input
 * comes from a file, a URL or memory through the shared `open`, which probes its streams;
 * `best_stream` and `open_codec` then give a decoder, and `decode_next` pulls frames from it one
 * after another. `Resampler` and `PictureConverter` turn frames into samples, video frames or
 * bitmaps, and keep their FFmpeg context between calls, since building one for each frame would be
 * wasteful. A converter object therefore must not be used by two threads at once.
 */
#include "engine/video/ffmpeg.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

extern "C" {
#include <libavutil/pixdesc.h>
}

#include "engine/video/decoder.h"

namespace engine::ffmpeg {
namespace {

/// With four, a 3840x1920 H.264 film fell behind in its first second and lost a picture or two; more make the first
/// picture later and hold more pictures in memory.
constexpr unsigned max_decoder_threads = 8;
constexpr int memory_buffer_bytes = 1 << 16;

void silence_log() {
    // The log level is global to the process, so it is set a single time even when several threads
    // open inputs.
    static std::once_flag once;
    std::call_once(once, av_log_set_level, AV_LOG_QUIET);
}

void set_network_options(AVDictionary** options) {
    av_dict_set(options, "tls_verify", "1", 0);
    // The option is in microseconds: a timeout of 10 s would be passed as 10000000.
    av_dict_set_int(options, "rw_timeout", std::chrono::microseconds(network_timeout).count(), 0);
    av_dict_set(options, "reconnect", "1", 0);
    av_dict_set(options, "reconnect_delay_max", "2", 0);
}

/// Opens a URL, or one that its playlist names; FFmpeg itself would not check the certificates of those.
int open_url(AVFormatContext* input, AVIOContext** io, const char* url, int flags, AVDictionary** options) {
    AVDictionary* own_options = nullptr;
    // The caller may pass no dictionary. Then a local one is used and freed below; otherwise
    // `own_options` stays null, and freeing it does nothing.
    if (!options) options = &own_options;
    set_network_options(options);
    // Handed on so that the limit also holds for what the protocol itself opens underneath.
    av_dict_set(options, "protocol_whitelist", input->protocol_whitelist, 0);
    const int status = avio_open2(io, url, flags, &input->interrupt_callback, options);
    av_dict_free(&own_options);
    return status;
}

struct Memory {
    std::string_view bytes;
    std::int64_t position = 0;
};

int read_memory(void* opaque, std::uint8_t* buffer, int size) {
    auto& memory = *static_cast<Memory*>(opaque);
    // With 100 bytes, a position of 90 and a request for 64, this gives 10. At or past the end it
    // is zero or negative, which is reported as the end.
    const std::int64_t count = std::min<std::int64_t>(size, std::ssize(memory.bytes) - memory.position);
    if (count <= 0) return AVERROR_EOF;
    std::memcpy(buffer, memory.bytes.data() + memory.position, count);
    memory.position += count;
    return static_cast<int>(count);
}

std::int64_t seek_memory(void* opaque, std::int64_t offset, int whence) {
    auto& memory = *static_cast<Memory*>(opaque);
    // FFmpeg asks for the total size this way, and the position must not change.
    if (whence == AVSEEK_SIZE) return std::ssize(memory.bytes);
    if (whence != SEEK_SET || offset < 0) return AVERROR(EINVAL);
    // An offset past the end is accepted; the next read then reports the end.
    return memory.position = offset;
}

void free_memory_io(AVIOContext* io) {
    if (!io) return;
    delete static_cast<Memory*>(io->opaque);
    // FFmpeg may have replaced the buffer it was given, so the one to free is taken from `io`.
    // Freeing the context does not free the buffer, which has to go first while `io` can still
    // name it.
    av_free(io->buffer);
    avio_context_free(&io);
}

/// Takes over `context`.
Result<Input> open(AVFormatContext* context, const std::string& url, const char* protocols) {
    silence_log();
    // Remembered here because a failed `avformat_open_input` frees the context and nulls the
    // pointer, but leaves a caller's own `pb` to the caller. It is null for files and URLs.
    AVIOContext* memory_io = context->pb;
    context->protocol_whitelist = av_strdup(protocols);
    // What the protocol did not take of `open_url`'s options comes back here, and is ours to free.
    AVDictionary* unused_options = nullptr;
    const int status = avformat_open_input(&context, url.c_str(), nullptr, &unused_options);
    av_dict_free(&unused_options);
    if (status < 0) {
        free_memory_io(memory_io);
        return Error{describe(status)};
    }
    // From here on the owner cleans up, also when reading the stream information fails.
    Input input(context);
    if (const int status = avformat_find_stream_info(context, nullptr); status < 0) return Error{describe(status)};
    return input;
}

/// Null when the machine has none. FFmpeg falls back to software for a video that the device cannot decode.
AVBufferRef* open_hardware_device() {
    // Once no device could be created, later calls give up at once instead of probing the drivers
    // again.
    static std::atomic<bool> missing = false;
    if (missing) return nullptr;
    for (const AVHWDeviceType type : {AV_HWDEVICE_TYPE_VAAPI, AV_HWDEVICE_TYPE_CUDA}) {
        AVBufferRef* device = nullptr;
        // The caller owns this reference; `open_codec` gives it to the codec context, which
        // releases it when freed.
        if (av_hwdevice_ctx_create(&device, type, nullptr, nullptr, 0) >= 0) return device;
    }
    missing = true;
    return nullptr;
}

bool is_bt709(const AVFrame& frame) {
    constexpr int tallest_standard_definition = 576;
    // Without a tag the height decides: 576 lines count as BT.601, 720 as BT.709.
    if (frame.colorspace == AVCOL_SPC_UNSPECIFIED) return frame.height > tallest_standard_definition;
    // BT.2020 is put with BT.709 because the result only tells two matrices apart.
    return frame.colorspace == AVCOL_SPC_BT709 || frame.colorspace == AVCOL_SPC_BT2020_NCL;
}

}  // namespace

void Free::operator()(AVFormatContext* input) const {
    // Read before closing, which frees the context. FFmpeg sets this flag when it was opened with
    // a `pb` supplied by the caller, and closing leaves that one alone.
    AVIOContext* memory_io = input->flags & AVFMT_FLAG_CUSTOM_IO ? input->pb : nullptr;
    avformat_close_input(&input);
    free_memory_io(memory_io);
}

std::string describe(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

Result<Input> open_location(const std::string& location, const std::atomic<bool>* cancelled) {
    AVFormatContext* context = avformat_alloc_context();
    if (cancelled) {
        // FFmpeg polls this during blocking calls and aborts when it gives nonzero. It keeps the
        // pointer, so the flag must outlive the input.
        context->interrupt_callback = {[](void* flag) -> int { return *static_cast<std::atomic<bool>*>(flag); },
                                       const_cast<std::atomic<bool>*>(cancelled)};
    }
    // The prefix keeps a file name with a colon, such as `a:b.mp4`, from being read as a protocol.
    if (!is_remote(location)) return open(context, "file:" + location, "file,crypto");
    context->io_open = open_url;
    return open(context, location, "http,https,httpproxy,tls,tcp,crypto,rtp,udp");
}

Result<Input> open_memory(std::string_view bytes) {
    AVFormatContext* context = avformat_alloc_context();
    context->pb = avio_alloc_context(static_cast<std::uint8_t*>(av_malloc(memory_buffer_bytes)), memory_buffer_bytes, 0,
                                     new Memory{bytes}, read_memory, nullptr, seek_memory);
    return open(context, "", "none");
}

AVStream* best_stream(AVFormatContext& input, AVMediaType type, const AVStream* related) {
    const int index = av_find_best_stream(&input, type, -1, related ? related->index : -1, nullptr, 0);
    return index < 0 ? nullptr : input.streams[index];
}

Result<Codec> open_codec(const AVStream& stream, bool hardware) {
    const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!decoder) return Error{std::string("no decoder for ") + avcodec_get_name(stream.codecpar->codec_id)};
    Codec codec(avcodec_alloc_context3(decoder));
    int status = avcodec_parameters_to_context(codec.get(), stream.codecpar);
    // Lets the decoder interpret the timestamps of packets, which are in the stream's unit.
    codec->pkt_timebase = stream.time_base;
    if (decoder->type == AVMEDIA_TYPE_VIDEO) {
        // 16 cores give 8 threads and 4 give 4. An unknown number of cores is reported as 0, which
        // lets FFmpeg choose.
        codec->thread_count = static_cast<int>(std::min(std::thread::hardware_concurrency(), max_decoder_threads));
        if (hardware) codec->hw_device_ctx = open_hardware_device();
    }
    // Threads and device have to be set before this call, as the decoder is set up with them here.
    if (status >= 0) status = avcodec_open2(codec.get(), decoder, nullptr);
    if (status < 0) return Error{describe(status)};
    return codec;
}

Frame decode_next(AVFormatContext& input, const AVStream& stream, AVCodecContext& codec) {
    Frame frame(av_frame_alloc());
    // Frames are fetched before more packets are sent, since one packet can yield several frames
    // and a full decoder refuses input. Errors other than the end just lead to the next packet.
    for (int status; (status = avcodec_receive_frame(&codec, frame.get())) != AVERROR_EOF;) {
        if (status >= 0) return frame;
        const Packet packet(av_packet_alloc());
        if (av_read_frame(&input, packet.get()) < 0) {
            // At the end of the input, a null packet makes the decoder hand out the frames it
            // still holds. Once it has been drained, a further call gives null again.
            if (avcodec_send_packet(&codec, nullptr) == AVERROR_EOF) break;
        } else if (packet->stream_index == stream.index) {
            avcodec_send_packet(&codec, packet.get());
        }
    }
    return nullptr;
}

void Resampler::append(const AVFrame& frame, std::vector<std::int16_t>& samples) {
    const std::tuple source{frame.format, frame.sample_rate, frame.ch_layout.nb_channels};
    // A stream may change its format midway, so the context is rebuilt whenever the source
    // differs. After a failed setup it is null and the next frame tries again.
    if (!context_ || source != source_) {
        source_ = source;
        AVChannelLayout from = frame.ch_layout, to;
        // Ambisonic and unnamed channels cannot be mixed down as such.
        if (from.order != AV_CHANNEL_ORDER_NATIVE) av_channel_layout_default(&from, from.nb_channels);
        av_channel_layout_default(&to, channels_);
        SwrContext* context = nullptr;
        swr_alloc_set_opts2(&context, &to, AV_SAMPLE_FMT_S16, sample_rate_, &from,
                            static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
        context_.reset(context);
        if (context && swr_init(context) < 0) context_.reset();
    }
    if (!context_) return;

    const std::size_t before = samples.size();
    // An upper bound per channel, including samples held back from earlier calls. With two
    // channels, room for 1200 and 1115 written, the vector grows by 2400 and is then cut to 2230
    // more than before.
    const int room = std::max(0, swr_get_out_samples(context_.get(), frame.nb_samples));
    samples.resize(before + room * channels_);
    // Taken after the resize, which may move the samples.
    auto* output = reinterpret_cast<std::uint8_t*>(samples.data() + before);
    const int written = swr_convert(context_.get(), &output, room,
                                    const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
    samples.resize(before + std::max(0, written) * channels_);
}

bool PictureConverter::prepare(const AVFrame& frame, Size size, AVPixelFormat format) {
    // The call either returns the old context or frees it and makes another, so ownership is given
    // up first; otherwise it could be freed twice.
    context_.reset(sws_getCachedContext(context_.release(), frame.width, frame.height,
                                        static_cast<AVPixelFormat>(frame.format), size.x, size.y, format, SWS_BILINEAR,
                                        nullptr, nullptr, nullptr));
    return context_ != nullptr;
}

std::optional<VideoFrame> PictureConverter::to_video_frame(Frame frame) {
    // Size and colour are read now because the frames that may replace this one below do not carry
    // the colour properties over.
    VideoFrame picture{.size = {frame->width, frame->height},
                       .full_range = frame->color_range == AVCOL_RANGE_JPEG || frame->format == AV_PIX_FMT_YUVJ420P,
                       .bt709 = is_bt709(*frame)};
    if (frame->hw_frames_ctx) {
        Frame in_memory(av_frame_alloc());
        // Copies the picture from the graphics card; its format there is often not planar, so the
        // conversion below may still follow.
        if (av_hwframe_transfer_data(in_memory.get(), frame.get(), 0) < 0) return std::nullopt;
        frame = std::move(in_memory);
    }
    if (frame->format != AV_PIX_FMT_YUV420P && frame->format != AV_PIX_FMT_YUVJ420P) {
        const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format));
        Frame planar(av_frame_alloc());
        if (!prepare(*frame, picture.size, AV_PIX_FMT_YUV420P)) return std::nullopt;
        // `planar` is empty, and the scaler allocates its buffers.
        if (sws_scale_frame(context_.get(), planar.get(), frame.get()) < 0) return std::nullopt;
        // From these two families the scaler makes BT.601 and the limited range.
        const bool from_rgb = format->flags & AV_PIX_FMT_FLAG_RGB;
        if (from_rgb) picture.bt709 = false;
        if (from_rgb || std::string_view(format->name).starts_with("yuvj")) picture.full_range = false;
        frame = std::move(planar);
    }
    std::copy_n(frame->data, picture.planes.size(), picture.planes.begin());
    std::copy_n(frame->linesize, picture.strides.size(), picture.strides.begin());
    // The planes point into this frame's buffers, so they stay valid only as long as `owner` does.
    // Moving it leaves the pointers as they are.
    picture.owner = std::move(frame);
    return picture;
}

std::optional<Bitmap> PictureConverter::to_bitmap(const AVFrame& frame, Size size) {
    if (!prepare(frame, size, AV_PIX_FMT_RGBA)) return std::nullopt;
    // One in 16.16 fixed point, for contrast and saturation.
    constexpr int unchanged = 1 << 16;
    const int* matrix = sws_getCoefficients(is_bt709(frame) ? SWS_CS_ITU709 : SWS_CS_ITU601);
    // Has to come after `prepare`, whose context may be new or still hold the colours of the
    // previous frame.
    sws_setColorspaceDetails(context_.get(), matrix, frame.color_range == AVCOL_RANGE_JPEG, matrix, 1, 0, unchanged,
                             unchanged);
    const Frame rgba(av_frame_alloc());
    if (sws_scale_frame(context_.get(), rgba.get(), &frame) < 0) return std::nullopt;
    Bitmap bitmap(size);
    for (int y = 0; y < size.y; ++y) {
        // Flips the picture: of four rows, the first goes to row 3. Rows are copied singly because
        // FFmpeg may pad its own.
        std::memcpy(bitmap.row(size.y - 1 - y), rgba->data[0] + y * rgba->linesize[0], bitmap.row_bytes());
    }
    return bitmap;
}

}  // namespace engine::ffmpeg
