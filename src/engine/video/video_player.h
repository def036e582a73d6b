#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class Playback;
class Texture;

enum class VideoBackend { FFmpeg, GStreamer };

enum class VideoEvent {
    /// It has opened: duration and size are known.
    Ready,
    /// It plays for the first time.
    Started,
    /// The texture holds a picture.
    FirstFrameReady,
    Stalled,
    Unstalled,
    FinishedPlaying,
    /// It has closed itself; `VideoPlayer::error` says why.
    Error,
};
enum class VideoError { None, LoadFailed, DecodeFailed };

/// The enumerator's name.
std::string to_string(VideoEvent event);
std::string to_string(VideoError error);

/// Plays a video into a texture, with its sound in step. It rests while it is not live. Times are milliseconds.
///
/// With a stepped clock it waits for a local file's decoder, so that a test sees the same frames on any machine.
class VideoPlayer : public Component {
public:
    explicit VideoPlayer(VideoBackend backend = VideoBackend::FFmpeg);
    ~VideoPlayer() override;

    /// Read by `open`: whether to try the graphics card's decoder first.
    bool hardware_decoding = false;
    float volume = 1;
    bool muted = false;
    /// Heard from where its object is.
    bool positional = false;

    /// Listeners run within `update`, and may do anything to the player.
    void listen(std::function<void(VideoEvent)> listener);

    /// Begins to open a file by its path, or an http(s) or rtsp URL, HLS included. A URL never leads to local files.
    void open(const std::string& location, bool autoplay = true);
    /// The texture keeps its last picture.
    void close();

    void play();
    void pause();
    /// Halts on the picture that it shows.
    void stop();
    /// Goes to the start; whether it plays stays as it is.
    void rewind() { seek(0); }
    void seek(float milliseconds);
    /// Settles for a key frame near that time, which is there sooner.
    void seek_fast(float milliseconds);
    float playback_rate() const { return rate_; }
    void set_playback_rate(float rate);

    /// From `Ready` until it closes.
    bool is_ready() const;
    bool is_playing() const { return is_ready() && mode_ == Mode::Playing; }
    bool is_paused() const { return is_ready() && mode_ == Mode::Paused; }
    bool is_finished() const { return is_ready() && mode_ == Mode::Finished; }
    /// It should play, but has been waiting for data for a noticeable time.
    bool is_stalled() const { return stalled_; }
    /// From `FirstFrameReady` until it closes.
    bool has_picture() const { return has_picture_; }
    VideoError error() const { return error_; }

    float current_time() const;
    /// Zero while unknown.
    float duration() const;
    /// In pixels; zero while unknown.
    Size size() const;
    /// Null before the first picture.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// How many pictures have been shown, and how many came too late for that.
    int shown_frames() const { return shown_frames_; }
    int dropped_frames() const;

protected:
    void update() override;
    void live_changed(bool live) override;
    void dispose() override { close(); }

private:
    enum class Mode { Playing, Paused, Stopped, Finished };

    void halt(Mode mode);
    std::vector<VideoEvent> advance();
    void raise(VideoEvent event);

    VideoBackend backend_;
    std::unique_ptr<Playback> playback_;
    std::shared_ptr<Texture> texture_;
    /// What was opened, for the log: without a URL's query, which may hold a signature.
    std::string described_;
    std::vector<std::function<void(VideoEvent)>> listeners_;
    Mode mode_ = Mode::Paused;
    VideoError error_ = VideoError::None;
    float rate_ = 1;
    int shown_frames_ = 0;
    bool ready_ = false, started_ = false, has_picture_ = false, stalled_ = false;
};

}  // namespace engine
