/*
 * Decodes one early picture of a video and shrinks it into a bitmap, returning an error when
 * opening, decoding or converting fails.
 */
#include "engine/video/thumbnail.h"

#include "engine/video/ffmpeg.h"

namespace engine {

Result<Bitmap> video_thumbnail(const std::filesystem::path& video, int max_side) {
    auto input = ffmpeg::open_location(video);
    if (!input) return Error{input.error()};
    const AVStream* stream = ffmpeg::best_stream(**input, AVMEDIA_TYPE_VIDEO);
    if (!stream) return Error{"the file holds no pictures"};
    auto codec = ffmpeg::open_codec(*stream);
    if (!codec) return Error{codec.error()};

    // Videos tend to open on black, so a key frame from a little further in is taken when there is one.
    ffmpeg::Frame frame = ffmpeg::decode_next(**input, *stream, **codec);
    // Stream -1 makes the target count in the same unit as the container's duration: a 50 s file
    // seeks to a key frame at or before 10 s.
    if ((*input)->duration > 0 && av_seek_frame(input->get(), -1, (*input)->duration / 5, AVSEEK_FLAG_BACKWARD) >= 0) {
        // Drops what the decoder still holds from before the jump. If nothing decodes after it,
        // the first picture stays.
        avcodec_flush_buffers(codec->get());
        if (ffmpeg::Frame later = ffmpeg::decode_next(**input, *stream, **codec)) frame = std::move(later);
    }
    if (!frame) return Error{"the video cannot be decoded"};

    const Vec2 full(frame->width, frame->height);
    // 1920x1080 with a `max_side` of 480 gives 0.25, so 480x270; the cap of 1 never enlarges.
    const float scale = std::min(1.0f, static_cast<float>(max_side) / std::max(full.x, full.y));
    auto bitmap = ffmpeg::PictureConverter().to_bitmap(*frame, glm::max(Size(glm::round(full * scale)), 1));
    if (!bitmap) return Error{"the video's colours cannot be converted"};
    return std::move(*bitmap);
}

}  // namespace engine
