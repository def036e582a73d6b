#pragma once

#include <memory>
#include <optional>
#include <thread>

#include "engine/audio/audio_stream.h"
#include "engine/video/feed.h"

namespace engine {

/// One open video and its clock. The clock runs with the frames, is steered by the sound that is being heard, and
/// waits when the decoder falls behind. Main thread only; times are seconds.
class Playback {
public:
    /// How the sound is heard.
    struct Output {
        float volume = 1;
        std::optional<Vec3> position;
    };

    Playback(VideoBackend backend, const Decoder::Options& options);
    /// Does not wait for the decoder.
    ~Playback();

    /// Begins a frame: learns what the decoder has done.
    void refresh();
    /// Plays for the length of this frame.
    void advance(float rate, const Output& output);
    /// Keeps silent instead.
    void hold();
    void seek(double seconds);
    /// The picture for the position, when that is a new one.
    std::optional<VideoFrame> take_picture() { return feed_->take_picture(); }

    const Feed::Status& status() const { return status_; }
    /// Once it has opened.
    const MediaInfo& info() const { return feed_->info(); }
    double position() const { return position_; }
    bool is_at_end() const { return status_.ended && position_ >= status_.reach; }
    /// How long the clock has been waiting for the decoder.
    double seconds_waited() const { return seconds_waited_; }

private:
    bool can_play();
    void queue_sound(float rate);
    double follow_sound(double position) const;

    std::shared_ptr<Feed> feed_ = std::make_shared<Feed>();
    std::jthread thread_;
    Feed::Status status_;
    /// With a stepped clock, a local file is never late.
    bool waits_for_decoder_;

    double position_ = 0;
    bool buffering_ = true;
    double seconds_waited_ = 0;

    std::optional<AudioStream> stream_;
    /// The time at which what is in the stream ends.
    double stream_end_ = 0;
    /// Taken from the feed, but not yet due in the stream.
    std::optional<Sound> next_sound_;
};

}  // namespace engine
