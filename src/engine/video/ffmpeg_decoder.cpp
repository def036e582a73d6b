/*
 * Plays one video and one sound stream through FFmpeg as a `Decoder`. `open` picks the streams,
 * sets up their codecs, collects what is known of the media and finally hands the input to a
 * `Demuxer`, which `read` and `seek` depend on. Both `read` functions share `decode`, which moves
 * packets from the demuxer into a codec until a frame comes out, and then time and convert that
 * frame. Times given out are seconds from the start of the media, whatever its timestamps begin
 * with.
 */
#include "engine/video/demuxer.h"

namespace engine {
namespace {

using namespace ffmpeg;

constexpr double default_picture_seconds = 1.0 / 30;

/// Of a stream whose container has an index.
std::vector<double> list_key_frames(AVStream& stream) {
    std::vector<double> times;
    for (int i = 0; i < avformat_index_get_entries_count(&stream); ++i) {
        // The index is in decoding time, which runs ahead by as much as it does at the first picture.
        const std::int64_t first = avformat_index_get_entry(&stream, 0)->timestamp;
        const AVIndexEntry& entry = *avformat_index_get_entry(&stream, i);
        // With a first entry of -2000 and a time base of 1/90000, an entry of 178000 becomes 2 s.
        if (entry.flags & AVINDEX_KEYFRAME) times.push_back((entry.timestamp - first) * av_q2d(stream.time_base));
    }
    return times;
}

/// The container's own figure also counts tracks that are not played.
double duration_of(const AVFormatContext& input, const std::vector<int>& streams) {
    const double whole = input.duration > 0 ? static_cast<double>(input.duration) / AV_TIME_BASE : 0;
    double longest = 0;
    for (const int index : streams) {
        const AVStream& stream = *input.streams[index];
        // One stream of unknown length makes the longest of the others unreliable, so the
        // container's figure is used, or zero without one.
        if (stream.duration <= 0) return whole;
        longest = std::max(longest, stream.duration * av_q2d(stream.time_base));
    }
    return longest;
}

class FfmpegDecoder final : public Decoder {
public:
    FfmpegDecoder(Options options, const std::atomic<bool>& cancelled)
        : options_(std::move(options)), cancelled_(cancelled) {}

    Result<MediaInfo> open() override {
        auto input = open_location(options_.location, &cancelled_);
        if (!input) return Error{input.error()};
        AVStream* video = best_stream(**input, AVMEDIA_TYPE_VIDEO);
        AVStream* sound = best_stream(**input, AVMEDIA_TYPE_AUDIO, video);
        // Stays zero when the container does not tell.
        if ((*input)->start_time != AV_NOPTS_VALUE) start_ = (*input)->start_time;

        MediaInfo info;
        std::vector<int> streams;
        if (video) {
            // Pictures that cannot be decoded fail the whole video, whereas sound that cannot be
            // decoded is merely left out further down.
            if (const auto opened = video_.open(*video, options_.hardware); !opened) return Error{opened.error()};
            const AVRational rate = av_guess_frame_rate(input->get(), video, nullptr);
            // The fallback for frames without a duration: 25 pictures a second give 0.04.
            if (rate.num > 0 && rate.den > 0) picture_seconds_ = av_q2d(av_inv_q(rate));
            info.has_pictures = true;
            info.size = {video->codecpar->width, video->codecpar->height};
            info.key_frames = list_key_frames(*video);
            streams.push_back(video->index);
        }
        if (sound && sound_.open(*sound, false)) {
            info.has_sound = true;
            streams.push_back(sound->index);
        }
        if (streams.empty()) return Error{"it holds neither pictures nor sound"};

        info.duration = duration_of(**input, streams);
        // A length estimated from the bit rate is only a guess, and `Feed` must not call a video
        // cut short because of it.
        info.duration_is_exact = (*input)->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE ||
                                 std::string_view((*input)->iformat->name) == "hls";
        // Comes last because it gives the input away and starts the reading thread; what is needed
        // from the container has to be read before.
        demuxer_.emplace(std::move(*input), streams, options_.location, cancelled_);
        return info;
    }

    Poll read(Picture& picture) override {
        Frame frame(av_frame_alloc());
        if (const Poll poll = decode(video_, *frame); poll != Poll::Got) return poll;
        picture.time = time_of(video_, *frame);
        picture.duration = frame->pkt_duration > 0 ? frame->pkt_duration * video_.tick : picture_seconds_;
        // Set before the conversion, so that a picture that cannot be converted still moves the
        // time on for the next one.
        video_.next_time = picture.end();
        auto converted = converter_.to_video_frame(std::move(frame));
        // The picture is lost, but `Later` makes the caller ask again instead of ending the track.
        if (!converted) return Poll::Later;
        picture.frame = std::move(*converted);
        return Poll::Got;
    }

    Poll read(Sound& sound) override {
        const Frame frame(av_frame_alloc());
        if (const Poll poll = decode(sound_, *frame); poll != Poll::Got) return poll;
        sound.time = time_of(sound_, *frame);
        resampler_.append(*frame, sound.samples);
        sound_.next_time = sound.end();
        return Poll::Got;
    }

    void seek(double seconds) override {
        // A hair later, lest rounding lead to the key frame before the one that is meant.
        constexpr std::int64_t rounding = AV_TIME_BASE / 1000;
        // With a start at 1.4 s, a seek to 10 s becomes 1400000 + 10000000 + 1000 = 11401000.
        demuxer_->seek(start_ + std::llround(seconds * AV_TIME_BASE) + rounding);
        for (Track* track : {&video_, &sound_}) {
            // Discards frames from the old position, and lets a codec that has been drained to its
            // end take packets again.
            if (track->codec) avcodec_flush_buffers(track->codec.get());
            track->next_time = seconds;
        }
    }

    std::string failure() override { return demuxer_->failure(); }

private:
    struct Track {
        Codec codec;
        int stream = 0;
        /// Seconds in a unit of its timestamps.
        double tick = 0;
        /// For a frame without a timestamp.
        double next_time = 0;

        // On failure the track keeps its null codec. `decode` needs an opened one, which holds
        // because `Feed` marks a track without a stream as ended and does not read it.
        Result<> open(const AVStream& source, bool hardware) {
            auto opened = open_codec(source, hardware);
            if (!opened) return Error{opened.error()};
            *this = {std::move(*opened), source.index, av_q2d(source.time_base)};
            return {};
        }
    };

    /// Damaged packets are passed over.
    Poll decode(Track& track, AVFrame& frame) {
        while (!cancelled_) {
            const int status = avcodec_receive_frame(track.codec.get(), &frame);
            if (status >= 0) return Poll::Got;
            if (status == AVERROR_EOF) break;

            // When nothing but sound fills the read-ahead, the pictures are over.
            const bool may_be_over = &track == &video_ && demuxer_->is_full();
            // Stays null when the stream has ended or may be over. Sending null makes the codec
            // give out its remaining frames, after which the loop reaches the end.
            Packet packet;
            if (demuxer_->take(track.stream, packet) == Poll::Later && !may_be_over) return Poll::Later;
            if (avcodec_send_packet(track.codec.get(), packet.get()) == AVERROR_EOF) break;
        }
        return Poll::End;
    }

    double time_of(const Track& track, const AVFrame& frame) const {
        if (frame.best_effort_timestamp == AV_NOPTS_VALUE) return track.next_time;
        // With a tick of 1/90000 and a start of 1400000, a timestamp of 216000 gives 2.4 - 1.4 = 1
        // s.
        return frame.best_effort_timestamp * track.tick - static_cast<double>(start_) / AV_TIME_BASE;
    }

    const Options options_;
    const std::atomic<bool>& cancelled_;
    /// The timestamp of the video's start, which in a stream is seldom zero.
    std::int64_t start_ = 0;
    double picture_seconds_ = default_picture_seconds;
    Track video_, sound_;
    PictureConverter converter_;
    Resampler resampler_{2, audio::sample_rate};
    std::optional<Demuxer> demuxer_;
};

}  // namespace

// The decoder keeps a reference to `cancelled`, which therefore has to outlive it.
std::unique_ptr<Decoder> make_ffmpeg_decoder(Decoder::Options options, const std::atomic<bool>& cancelled) {
    return std::make_unique<FfmpegDecoder>(std::move(options), cancelled);
}

}  // namespace engine
