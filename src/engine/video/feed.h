#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "engine/video/decoder.h"
#include "engine/video/video_player.h"

namespace engine {

/// The pictures and sound just ahead of the playing position: one thread decodes into it while the main thread takes
/// from it. Times are seconds.
class Feed {
public:
    struct Status {
        bool opened = false;
        /// Why it did not open, or has ended early.
        std::string failure;
        /// Everything has been decoded, up to `reach`.
        bool ended = false;
        /// How far there is something to play.
        double reach = 0;
        /// There is enough of them to play on without a hitch.
        bool pictures_ready = false, sound_ready = false;
        int dropped_pictures = 0;
    };

    /// The decoding thread's work; it returns after `cancel`.
    void run(VideoBackend backend, const Decoder::Options& options);
    void cancel();

    Status status() const;
    /// Once it has opened.
    const MediaInfo& info() const { return info_; }
    /// Blocks until the decoder has caught up.
    void await_decoder();

    void seek(double seconds);
    /// Pictures that are outdated by then make room for new ones.
    void set_position(double seconds);
    /// The picture for the position, unless it has been taken before.
    std::optional<VideoFrame> take_picture();
    std::optional<Sound> take_sound();

private:
    template <class Item>
    struct Track {
        std::deque<Item> items;
        /// The end of the last item decoded.
        double reach = 0;
        bool ended = false;
    };

    void decode(Decoder& decoder, std::unique_lock<std::mutex>& lock);
    template <class Item>
    bool read(Decoder& decoder, Track<Item>& track, std::unique_lock<std::mutex>& lock);
    void restart_tracks(double seconds);
    void drop_outdated();
    bool wants_pictures() const;
    bool wants_sound() const;
    bool has_enough_sound() const;
    std::string diagnose(Decoder& decoder) const;

    std::atomic<bool> cancelled_ = false;
    MediaInfo info_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Track<Picture> pictures_;
    Track<Sound> sound_;
    double position_ = 0;
    std::optional<double> wanted_seek_;
    bool opened_ = false, any_picture_ = false;
    /// No picture has been taken since it opened or sought.
    bool fresh_ = true;
    int dropped_pictures_ = 0;
    std::string failure_;
};

}  // namespace engine
