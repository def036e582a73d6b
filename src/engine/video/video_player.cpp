/*
 * Drives a `Playback` from the component's update and turns its state into events. `open` replaces
 * the playback and clears the flags; each update then has `advance` refresh it, move it on while
 * the mode is Playing, pass a new picture to the texture and collect events, which are raised
 * afterwards. The mode holds what was asked for and may change before the file has opened, while
 * the flags hold what has happened since `open`.
 */
#include "engine/video/video_player.h"

#include "engine/base/log.h"
#include "engine/net/url.h"
#include "engine/scene/scene_object.h"
#include "engine/video/playback.h"

namespace engine {
namespace {

// Both tables are indexed by the enumerator's value, so they must keep the order of the enums in
// the header.
constexpr const char* event_names[] = {"Ready",           "Started", "FirstFrameReady", "Stalled", "Unstalled",
                                       "FinishedPlaying", "Error"};
constexpr const char* error_names[] = {"None", "LoadFailed", "DecodeFailed"};

/// A shorter wait, such as the one after a seek, is not worth telling.
constexpr double noticeable_wait_seconds = 0.4;
/// A key frame that is further from the asked time would be a visibly wrong answer.
constexpr double key_frame_reach_seconds = 1;
/// A seek to the very end stops this much before it, so that there is a picture to show.
constexpr double last_picture_seconds = 0.02;

float to_milliseconds(double seconds) {
    return static_cast<float>(seconds * 1000);
}

}  // namespace

std::string to_string(VideoEvent event) {
    return event_names[static_cast<int>(event)];
}

std::string to_string(VideoError error) {
    return error_names[static_cast<int>(error)];
}

VideoPlayer::VideoPlayer(VideoBackend backend) : backend_(backend) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::listen(std::function<void(VideoEvent)> listener) {
    listeners_.push_back(std::move(listener));
}

void VideoPlayer::open(const std::string& location, bool autoplay) {
    close();
    error_ = VideoError::None;
    shown_frames_ = 0;
    mode_ = autoplay ? Mode::Playing : Mode::Paused;
    described_ = url::without_query(location);
    playback_ = std::make_unique<Playback>(backend_, Decoder::Options{location, hardware_decoding});
}

void VideoPlayer::close() {
    playback_.reset();
    ready_ = started_ = has_picture_ = stalled_ = false;
}

void VideoPlayer::play() {
    // The rewind has to come first: seeking a finished video sets the mode to Paused, which the
    // next line overrides.
    if (is_finished()) rewind();
    mode_ = Mode::Playing;
}

void VideoPlayer::pause() {
    if (mode_ == Mode::Playing) halt(Mode::Paused);
}

void VideoPlayer::stop() {
    halt(Mode::Stopped);
}

void VideoPlayer::halt(Mode mode) {
    mode_ = mode;
    if (playback_) playback_->hold();
}

void VideoPlayer::seek(float milliseconds) {
    if (!playback_ || !std::isfinite(milliseconds)) return;
    double seconds = milliseconds / 1000.0;
    // In a 10 s video a request for 12000 ms becomes 9.98 s. While the duration is unknown there
    // is no upper limit; the lower one below turns negative times into 0.
    if (duration() > 0) seconds = std::min(seconds, playback_->info().duration - last_picture_seconds);
    playback_->seek(std::max(0.0, seconds));
    // `advance` takes no pictures while Stopped, so without this change the texture would not
    // follow the seek. A playing video plays on.
    if (mode_ == Mode::Finished || mode_ == Mode::Stopped) mode_ = Mode::Paused;
}

void VideoPlayer::seek_fast(float milliseconds) {
    if (!ready_) return seek(milliseconds);
    const std::vector<double>& key_frames = playback_->info().key_frames;
    // With key frames at 4 s and 8 s, 4600 ms goes to 4 s, being 0.6 s away, but 6000 ms is 2 s
    // from both and is sought exactly. So is any time when the list is empty.
    const auto distance = [milliseconds](double time) { return std::abs(time - milliseconds / 1000.0); };
    const auto nearest = std::ranges::min_element(key_frames, {}, distance);
    const bool is_near = nearest != key_frames.end() && distance(*nearest) <= key_frame_reach_seconds;
    seek(is_near ? to_milliseconds(*nearest) : milliseconds);
}

void VideoPlayer::set_playback_rate(float rate) {
    if (rate > 0 && std::isfinite(rate)) rate_ = rate;
}

bool VideoPlayer::is_ready() const {
    return ready_;
}

float VideoPlayer::current_time() const {
    return playback_ ? to_milliseconds(playback_->position()) : 0;
}

float VideoPlayer::duration() const {
    return ready_ ? to_milliseconds(playback_->info().duration) : 0;
}

Size VideoPlayer::size() const {
    // After a reopening the texture may still hold the previous video's picture, so the flag
    // decides, not the texture.
    if (has_picture_) return texture_->size();
    return ready_ ? playback_->info().size : Size();
}

int VideoPlayer::dropped_frames() const {
    return playback_ ? playback_->status().dropped_pictures : 0;
}

void VideoPlayer::update() {
    if (!playback_) return;
    // `advance` has finished before the first listener runs, so a listener may close or reopen the
    // player without pulling the playback from under it.
    for (const VideoEvent event : advance()) {
        // What happened to a video is no news once a listener has closed it.
        if (ready_ || event == VideoEvent::Error) raise(event);
    }
}

std::vector<VideoEvent> VideoPlayer::advance() {
    std::vector<VideoEvent> events;
    // Queues an event only when its flag was still unset; `close` clears the flags, so the next
    // video raises these events anew.
    const auto once = [&events](bool& happened, VideoEvent event) {
        if (!std::exchange(happened, true)) events.push_back(event);
    };

    playback_->refresh();
    const Feed::Status& status = playback_->status();
    // A failure to open is told at once. One that comes later waits until the playback has reached
    // its end, so what can still be played is played.
    if (!status.failure.empty() && (!status.opened || playback_->is_at_end())) {
        log::warning("The video ", described_, " cannot be played: ", status.failure);
        error_ = status.opened ? VideoError::DecodeFailed : VideoError::LoadFailed;
        // This destroys the playback, which `status` may refer into, so the log line and the error
        // code come before it.
        close();
        return {VideoEvent::Error};
    }
    if (!status.opened) return {};
    once(ready_, VideoEvent::Ready);

    if (mode_ == Mode::Playing) {
        once(started_, VideoEvent::Started);
        playback_->advance(rate_, {muted ? 0 : volume, positional ? std::optional(object().position()) : std::nullopt});
    }
    // Paused still takes pictures, which lets a seek show its result; Stopped takes none and keeps
    // the one on show.
    if (auto picture = mode_ == Mode::Stopped ? std::nullopt : playback_->take_picture()) {
        if (!texture_) texture_ = std::make_shared<Texture>();
        texture_->set_video_frame(std::move(*picture));
        ++shown_frames_;
        once(has_picture_, VideoEvent::FirstFrameReady);
    }
    if (const bool stalled = playback_->seconds_waited() > noticeable_wait_seconds; stalled != stalled_) {
        stalled_ = stalled;
        events.push_back(stalled ? VideoEvent::Stalled : VideoEvent::Unstalled);
    }
    // With a failure pending, the end is not told as a finish: the check above reports
    // DecodeFailed on the next update.
    if (mode_ == Mode::Playing && playback_->is_at_end() && status.failure.empty()) {
        halt(Mode::Finished);
        events.push_back(VideoEvent::FinishedPlaying);
    }
    return events;
}

void VideoPlayer::raise(VideoEvent event) {
    // Iterates over a copy, since a listener may call `listen` and make the vector reallocate.
    for (const auto& listener : std::vector(listeners_)) listener(event);
}

void VideoPlayer::live_changed(bool live) {
    // The mode is left alone, so a playing video carries on by itself once updates resume.
    if (!live && playback_) playback_->hold();
}

}  // namespace engine
