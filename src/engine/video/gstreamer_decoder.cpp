#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

#include <cstring>
#include <optional>

#include "engine/base/strings.h"
#include "engine/video/decoder.h"
#include "engine/video/gstreamer.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace engine {
namespace {

using namespace gstreamer;

// Flags of playbin, which no header declares.
constexpr int play_video = 1 << 0, play_audio = 1 << 1, force_software_decoders = 1 << 12;

constexpr GstClockTime poll_interval = 20 * GST_MSECOND;
constexpr GstClockTime reason_patience = 200 * GST_MSECOND;
/// Data is asked for again and again while it is wanted; a longer break means that none was wanted meanwhile.
constexpr std::chrono::seconds unasked_break{1};

#if defined(__SANITIZE_THREAD__)
GstPadProbeReturn release_buffers(GstPad*, GstPadProbeInfo* info, gpointer) {
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) {
        __tsan_release(GST_PAD_PROBE_INFO_BUFFER(info));
    } else {
        const auto release = [](GstBuffer** buffer, guint, gpointer) -> gboolean {
            __tsan_release(*buffer);
            return TRUE;
        };
        gst_buffer_list_foreach(GST_PAD_PROBE_INFO_BUFFER_LIST(info), release, nullptr);
    }
    return GST_PAD_PROBE_OK;
}

void release_at(GstPad* pad) {
    constexpr auto buffers = static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST);
    if (GST_PAD_IS_SINK(pad)) gst_pad_add_probe(pad, buffers, release_buffers, nullptr, nullptr);
}

void release_at_each_pad(GstBin*, GstBin*, GstElement* element, gpointer) {
    const auto existing = [](GstElement*, GstPad* pad, gpointer) -> gboolean {
        release_at(pad);
        return TRUE;
    };
    gst_element_foreach_sink_pad(element, existing, nullptr);
    const auto added = [](GstElement*, GstPad* pad, gpointer) { release_at(pad); };
    g_signal_connect(element, "pad-added", G_CALLBACK(+added), nullptr);
}
#endif

/// GStreamer's threads hand buffers on to each other, and its sinks to the thread that pulls them, under GLib's locks:
/// futexes that ThreadSanitizer cannot see. In its build alone it is told. Each buffer is released as it reaches an
/// element, on the thread that brings it, and acquired by `taken_over` once pulled, so that what each thread did to it
/// before passing it on is ordered before our reads. The probes touch no memory of ours.
void tell_of_hand_overs(GstElement* pipeline) {
#if defined(__SANITIZE_THREAD__)
    g_signal_connect(pipeline, "deep-element-added", G_CALLBACK(release_at_each_pad), nullptr);
#endif
}

void taken_over(GstSample* sample) {
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(gst_sample_get_buffer(sample));
#endif
}

/// Holds up to `capacity` decoded buffers and hands them over as fast as they are taken.
Ref<GstElement> make_sink(const std::string& format, int capacity) {
    Ref<GstElement> sink = make_element("appsink");
    const Ref<GstCaps> caps(gst_caps_from_string(format.c_str()));
    if (sink) g_object_set(sink.get(), "caps", caps.get(), "max-buffers", capacity, "sync", FALSE, nullptr);
    return sink;
}

/// Null for a sink that the video has nothing for.
Ref<GstCaps> format_at(const Ref<GstElement>& sink) {
    const Ref<GstPad> pad(gst_element_get_static_pad(sink.get(), "sink"));
    return Ref<GstCaps>(gst_pad_get_current_caps(pad.get()));
}

double to_seconds(GstClockTime time) {
    return GST_CLOCK_TIME_IS_VALID(time) ? static_cast<double>(time) / GST_SECOND : 0;
}

struct Times {
    double start = 0, duration = 0;
};

Times times_of(GstSample* sample) {
    const GstBuffer* buffer = gst_sample_get_buffer(sample);
    const GstClockTime start =
        gst_segment_to_stream_time(gst_sample_get_segment(sample), GST_FORMAT_TIME, GST_BUFFER_PTS(buffer));
    return {to_seconds(start), to_seconds(GST_BUFFER_DURATION(buffer))};
}

/// A copy, since a decoder cannot seek while its buffers are out on loan: the buffer goes back to the decoder's pool
/// once the sample is released, and is filled again there. Each plane is copied once, into the layout that the caps
/// describe, in memory that is not cleared first; row by row, since a buffer may lay its rows out wider.
std::optional<VideoFrame> copy_picture(GstSample* sample) {
    GstVideoInfo info;
    GstVideoFrame source;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) ||
        !gst_video_frame_map(&source, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
        return std::nullopt;
    }
    const auto bytes = std::make_shared_for_overwrite<std::uint8_t[]>(GST_VIDEO_INFO_SIZE(&info));
    VideoFrame frame{.size = {info.width, info.height},
                     .full_range = info.colorimetry.range == GST_VIDEO_COLOR_RANGE_0_255,
                     .bt709 = info.colorimetry.matrix != GST_VIDEO_COLOR_MATRIX_BT601,
                     .owner = bytes};
    // In I420 each plane is one component of one byte a sample.
    for (int i = 0; i < 3; ++i) {
        std::uint8_t* target = bytes.get() + GST_VIDEO_INFO_PLANE_OFFSET(&info, i);
        const int stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, i);
        const auto* from = static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&source, i));
        const int from_stride = GST_VIDEO_FRAME_PLANE_STRIDE(&source, i);
        const int rows = GST_VIDEO_FRAME_COMP_HEIGHT(&source, i), row_bytes = GST_VIDEO_FRAME_COMP_WIDTH(&source, i);
        for (int y = 0; y < rows; ++y) std::memcpy(target + y * stride, from + y * from_stride, row_bytes);
        frame.planes[i] = target;
        frame.strides[i] = stride;
    }
    gst_video_frame_unmap(&source);
    return frame;
}

}  // namespace

std::optional<Picture> gstreamer::picture_of(GstSample* sample) {
    auto frame = copy_picture(sample);
    if (!frame) return std::nullopt;
    const Times times = times_of(sample);
    return Picture{times.start, times.duration, std::move(*frame)};
}

namespace {

class GstreamerDecoder final : public Decoder {
public:
    GstreamerDecoder(Options options, const std::atomic<bool>& cancelled)
        : options_(std::move(options)), cancelled_(cancelled) {}

    ~GstreamerDecoder() override {
        if (pipeline_) gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
    }

    Result<MediaInfo> open() override {
        if (!build_pipeline()) return Error{"GStreamer's playback plug-ins are missing"};
        gst_element_set_state(pipeline_.get(), GST_STATE_PLAYING);
        if (!await_data()) return Error{failure_};

        MediaInfo info;
        GstVideoInfo video;
        if (const auto caps = format_at(video_sink_); caps && gst_video_info_from_caps(&video, caps.get())) {
            info.has_pictures = true;
            info.size = {video.width, video.height};
        }
        info.has_sound = format_at(sound_sink_) != nullptr;
        if (!info.has_pictures && !info.has_sound) return Error{"it holds neither pictures nor sound"};
        if (gint64 duration = 0; gst_element_query_duration(pipeline_.get(), GST_FORMAT_TIME, &duration)) {
            info.duration = to_seconds(duration);
        }
        return info;
    }

    Poll read(Picture& picture) override {
        Ref<GstSample> sample;
        if (const Poll poll = pull(video_sink_, sample); poll != Poll::Got) return poll;
        auto copy = picture_of(sample.get());
        if (!copy) return Poll::Later;
        picture = std::move(*copy);
        return Poll::Got;
    }

    Poll read(Sound& sound) override {
        Ref<GstSample> sample;
        if (const Poll poll = pull(sound_sink_, sample); poll != Poll::Got) return poll;
        GstBuffer* buffer = gst_sample_get_buffer(sample.get());
        sound.time = times_of(sample.get()).start;
        sound.samples.resize(gst_buffer_get_size(buffer) / sizeof(std::int16_t));
        gst_buffer_extract(buffer, 0, sound.samples.data(), sound.samples.size() * sizeof(std::int16_t));
        return Poll::Got;
    }

    void seek(double seconds) override {
        const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
        if (!gst_element_seek_simple(pipeline_.get(), GST_FORMAT_TIME, flags, std::llround(seconds * GST_SECOND))) {
            // A source that cannot seek is read again from its start.
            gst_element_set_state(pipeline_.get(), GST_STATE_READY);
            gst_element_set_state(pipeline_.get(), GST_STATE_PLAYING);
        }
        await_data();
    }

    std::string failure() override { return failure_; }

private:
    bool build_pipeline() {
        initialise();
        pipeline_ = make_element("playbin3");
        video_sink_ = make_sink("video/x-raw,format=I420", 2);
        sound_sink_ =
            make_sink(concat("audio/x-raw,format=S16LE,layout=interleaved,channels=2,rate=", audio::sample_rate), 64);
        if (!pipeline_ || !video_sink_ || !sound_sink_) return false;
        tell_of_hand_overs(pipeline_.get());

        const char* location = options_.location.c_str();
        const Ref<gchar> uri(is_remote(location) ? g_strdup(location) : gst_filename_to_uri(location, nullptr));
        g_object_set(pipeline_.get(), "uri", uri.get(), "video-sink", video_sink_.get(), "audio-sink",
                     sound_sink_.get(), "flags",
                     play_video | play_audio | (options_.hardware ? 0 : force_software_decoders), nullptr);
        bus_.reset(gst_element_get_bus(pipeline_.get()));
        return true;
    }

    /// Also empties the bus, which would otherwise grow for as long as the video plays.
    bool has_failed(GstClockTime patience = 0) {
        const Ref<GstMessage> message(gst_bus_timed_pop_filtered(bus_.get(), patience, GST_MESSAGE_ERROR));
        if (message && failure_.empty()) {
            GError* error = nullptr;
            gst_message_parse_error(message.get(), &error, nullptr);
            failure_ = error->message;
            g_error_free(error);
        }
        return !failure_.empty();
    }

    /// Until each sink has its first buffer.
    bool await_data() {
        const auto deadline = std::chrono::steady_clock::now() + network_timeout;
        while (!cancelled_ && std::chrono::steady_clock::now() < deadline) {
            const GstStateChangeReturn state = gst_element_get_state(pipeline_.get(), nullptr, nullptr, poll_interval);
            // An element that fails may post why only after the state change has failed.
            if (has_failed(state == GST_STATE_CHANGE_FAILURE ? reason_patience : 0)) return false;
            if (state == GST_STATE_CHANGE_FAILURE) {
                failure_ = "it cannot be opened";
                return false;
            }
            if (state != GST_STATE_CHANGE_ASYNC) return true;
        }
        failure_ = "no data arrives";
        return false;
    }

    Poll pull(const Ref<GstElement>& sink, Ref<GstSample>& sample) {
        const bool failed = has_failed() || has_vanished();
        sample.reset(gst_app_sink_try_pull_sample(GST_APP_SINK(sink.get()), 0));
        if (sample) {
            taken_over(sample.get());
            waiting_since_.reset();
            return Poll::Got;
        }
        return failed || gst_app_sink_is_eos(GST_APP_SINK(sink.get())) ? Poll::End : Poll::Later;
    }

    /// A stream whose server fails is waited for without end, so it is given up once it has been asked for data
    /// without a break, and in vain, for as long as a server may stay silent.
    bool has_vanished() {
        if (!is_remote(options_.location)) return false;
        const auto now = std::chrono::steady_clock::now();
        if (!waiting_since_ || now - last_pull_ > unasked_break) waiting_since_ = now;
        last_pull_ = now;
        if (now - *waiting_since_ <= network_timeout) return false;
        if (failure_.empty()) failure_ = "no data arrives";
        return true;
    }

    const Options options_;
    const std::atomic<bool>& cancelled_;
    Ref<GstElement> pipeline_, video_sink_, sound_sink_;
    Ref<GstBus> bus_;
    std::string failure_;
    std::optional<std::chrono::steady_clock::time_point> waiting_since_;
    std::chrono::steady_clock::time_point last_pull_;
};

}  // namespace

std::unique_ptr<Decoder> make_gstreamer_decoder(Decoder::Options options, const std::atomic<bool>& cancelled) {
    return std::make_unique<GstreamerDecoder>(std::move(options), cancelled);
}

}  // namespace engine
