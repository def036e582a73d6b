/*
 * Keeps short queues of decoded pictures and sound between a decoding thread and the thread that
 * plays them. `run` opens the decoder and then calls `decode` until cancelled, which serves a seek
 * first, then sound, then pictures, and sleeps when both queues are full or ended. The player
 * moves the position, which drops what is outdated, and takes items, which makes room. `mutex_`
 * guards the shared state but is released around the decoder's own calls, as these may block.
 */
#include "engine/video/feed.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

/// This is what bounds the memory: a 4K picture takes 11 MB.
constexpr std::size_t pictures_ahead = 5;
constexpr std::size_t sounds_ahead = 32;
constexpr double enough_sound_seconds = 0.2;
/// Timestamps are rounded, so a picture is due this much early.
constexpr double rounding_seconds = 0.001;
constexpr auto retry_interval = 2ms;

}  // namespace

void Feed::run(VideoBackend backend, const Decoder::Options& options) {
    const auto make = backend == VideoBackend::FFmpeg ? make_ffmpeg_decoder : make_gstreamer_decoder;
    const std::unique_ptr<Decoder> decoder = make(options, cancelled_);
    auto info = decoder->open();

    std::unique_lock lock(mutex_);
    if (info) {
        info_ = std::move(*info);
        opened_ = true;
        // Must follow `opened_`, for only then does a track without a stream count as ended
        // instead of being waited for.
        restart_tracks(position_);
    } else {
        failure_ = info.error();
    }
    changed_.notify_all();
    while (opened_ && !cancelled_) decode(*decoder, lock);
}

void Feed::decode(Decoder& decoder, std::unique_lock<std::mutex>& lock) {
    if (const auto seek = std::exchange(wanted_seek_, std::nullopt)) {
        lock.unlock();
        decoder.seek(*seek);
        lock.lock();
        return;
    }
    // A wakeup without cause does no harm, as the loop in `run` comes back here and checks
    // everything again.
    if (!wants_sound() && !wants_pictures()) return changed_.wait(lock);

    // Sound comes first: it is cheap, and a gap in it is heard.
    if ((wants_sound() && read(decoder, sound_, lock)) || (wants_pictures() && read(decoder, pictures_, lock))) {
        any_picture_ |= !pictures_.items.empty();
        drop_outdated();
        if (pictures_.ended && sound_.ended) failure_ = diagnose(decoder);
        changed_.notify_all();
    } else {
        changed_.wait_for(lock, retry_interval);
    }
}

/// False when the decoder has nothing yet.
template <class Item>
bool Feed::read(Decoder& decoder, Track<Item>& track, std::unique_lock<std::mutex>& lock) {
    Item item;
    lock.unlock();
    const Decoder::Poll poll = decoder.read(item);
    lock.lock();
    // The item was decoded before a seek that came in meanwhile. It is dropped, and the track,
    // which that seek has already reset, stays untouched.
    if (wanted_seek_) return true;
    if (poll == Decoder::Poll::Got) {
        track.reach = std::max(track.reach, item.end());
        track.items.push_back(std::move(item));
    }
    track.ended = poll == Decoder::Poll::End;
    return poll != Decoder::Poll::Later;
}

/// What was wrong with a video that has ended, if anything.
std::string Feed::diagnose(Decoder& decoder) const {
    if (std::string failure = decoder.failure(); !failure.empty()) return failure;
    if (info_.has_pictures && !any_picture_) return "no picture can be decoded";
    // Of a 100 s video, more than 1 s must be missing to count; of a 2 s one, more than 0.5 s.
    const double missing = info_.duration - std::max(pictures_.reach, sound_.reach);
    return info_.duration_is_exact && missing > std::min(1.0, info_.duration / 4) ? "it is cut short" : "";
}

void Feed::restart_tracks(double seconds) {
    pictures_ = {{}, seconds, opened_ && !info_.has_pictures};
    sound_ = {{}, seconds, opened_ && !info_.has_sound};
    fresh_ = true;
}

void Feed::drop_outdated() {
    // A picture goes once its successor is due: at position 1.0, of pictures at 0.9, 0.95 and 1.0
    // only the last stays. The last one queued is kept however old it is, so there is something to
    // show.
    while (pictures_.items.size() > 1 && pictures_.items[1].time <= position_ + rounding_seconds) {
        pictures_.items.pop_front();
        if (!fresh_) ++dropped_pictures_;
    }
    while (!sound_.items.empty() && sound_.items.front().end() <= position_) sound_.items.pop_front();
}

bool Feed::wants_pictures() const {
    return !pictures_.ended && pictures_.items.size() < pictures_ahead;
}

bool Feed::wants_sound() const {
    return !sound_.ended && sound_.items.size() < sounds_ahead;
}

bool Feed::has_enough_sound() const {
    // A full queue or an ended track is enough too, or a player would wait for sound that cannot
    // come.
    return !wants_sound() || sound_.reach >= position_ + enough_sound_seconds;
}

void Feed::cancel() {
    const std::lock_guard lock(mutex_);
    // Set under the lock so that the decoding thread cannot miss it between its check and its
    // wait; atomic because the decoder reads it without the lock.
    cancelled_ = true;
    changed_.notify_all();
}

Feed::Status Feed::status() const {
    const std::lock_guard lock(mutex_);
    return {.opened = opened_,
            .failure = failure_,
            .ended = pictures_.ended && sound_.ended,
            .reach = pictures_.ended ? std::max(pictures_.reach, sound_.reach) : pictures_.reach,
            .pictures_ready = !wants_pictures(),
            .sound_ready = has_enough_sound(),
            .dropped_pictures = dropped_pictures_};
}

void Feed::await_decoder() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, 60s, [this] { return opened_ ? !wants_pictures() : !failure_.empty(); });
    // Not for long, as the sound may have a gap here.
    changed_.wait_for(lock, 1s, [this] { return !opened_ || has_enough_sound(); });
}

void Feed::seek(double seconds) {
    const std::lock_guard lock(mutex_);
    wanted_seek_ = position_ = seconds;
    restart_tracks(seconds);
    // A failure to open stays, as a seek cannot mend it.
    if (opened_) failure_.clear();
    changed_.notify_all();
}

void Feed::set_position(double seconds) {
    const std::lock_guard lock(mutex_);
    position_ = seconds;
    drop_outdated();
    changed_.notify_all();
}

std::optional<VideoFrame> Feed::take_picture() {
    const std::lock_guard lock(mutex_);
    if (pictures_.items.empty()) return std::nullopt;
    // After a seek to 10 s, a lone picture from 9.90 to 9.93 is held back until another follows or
    // the track ends, for a better one may still come.
    Picture& next = pictures_.items.front();
    // The first picture is shown even when it starts late, but not one of those that lead up to a seek's target.
    const bool due = fresh_ ? next.end() > position_ + rounding_seconds || pictures_.items.size() > 1 || pictures_.ended
                            : next.time <= position_ + rounding_seconds;
    if (!due) return std::nullopt;
    VideoFrame frame = std::move(next.frame);
    pictures_.items.pop_front();
    fresh_ = false;
    changed_.notify_all();
    return frame;
}

std::optional<Sound> Feed::take_sound() {
    const std::lock_guard lock(mutex_);
    if (sound_.items.empty()) return std::nullopt;
    Sound sound = std::move(sound_.items.front());
    sound_.items.pop_front();
    changed_.notify_all();
    return sound;
}

}  // namespace engine
