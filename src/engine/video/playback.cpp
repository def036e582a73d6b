/*
 * Moves the position of one video along with the frames while a Feed decodes on its own thread.
 * Advancing tops up the sound stream, adds the frame's time, pulls the result towards what is
 * being heard, then tells the feed and reads its status. When the decoder falls behind, the
 * position stands still and the sound pauses until enough is ready again.
 */
#include "engine/video/playback.h"

#include "engine/base/tasks.h"
#include "engine/base/time.h"
#include "engine/host/host.h"

namespace engine {
namespace {

/// The clock stops for pictures that are later than this.
constexpr double tolerated_lag = 0.15;
/// Having its pictures, it waits no longer than this for sound, which may have a gap or an earlier end.
constexpr double patience_for_sound = 0.5;
/// Bridges a slow frame.
constexpr double queued_sound = 0.6;
/// Pieces of sound that are further apart, or overlap by more, are not simply played one after the other.
constexpr double tolerated_seam = 0.02;
/// A sound card reports its position in steps, so small differences are evened out slowly.
constexpr double large_drift = 0.1, drift_correction = 0.1;

std::size_t samples_in(double seconds) {
    return 2 * static_cast<std::size_t>(std::lround(seconds * audio::sample_rate));
}

}  // namespace

// The thread shares ownership of the feed, so the feed outlives this object for as long as
// decoding runs.
Playback::Playback(VideoBackend backend, const Decoder::Options& options)
    : thread_([feed = feed_, backend, options] { feed->run(backend, options); }),
      waits_for_decoder_(host::is_headless() && !is_remote(options.location)) {}

Playback::~Playback() {
    feed_->cancel();
    // A jthread joins when destroyed, which would block here, so a task joins it instead.
    // Cancelling comes first, so that the decoder is already told to stop.
    tasks::run([thread = std::make_shared<std::jthread>(std::move(thread_))] { thread->join(); });
}

void Playback::refresh() {
    if (waits_for_decoder_) feed_->await_decoder();
    status_ = feed_->status();
}

void Playback::advance(float rate, const Output& output) {
    if (!can_play()) {
        seconds_waited_ += time::delta();
        if (stream_) stream_->pause();
        return;
    }
    seconds_waited_ = 0;
    if (info().has_sound) {
        if (!stream_) stream_.emplace();
        stream_->voice().set_volume(output.volume);
        stream_->voice().set_position(output.position);
        stream_->set_speed(rate);
        queue_sound(rate);
        stream_->play();
    }
    // Never steps back: when the sound is behind, the clock stands still until the sound catches
    // up.
    position_ = std::max(position_, follow_sound(position_ + static_cast<double>(time::delta()) * rate));
    if (status_.ended) position_ = std::min(position_, status_.reach);
    feed_->set_position(position_);
    refresh();
}

void Playback::hold() {
    seconds_waited_ = 0;
    if (stream_) stream_->pause();
}

void Playback::seek(double seconds) {
    position_ = seconds;
    buffering_ = true;
    next_sound_.reset();
    if (stream_) stream_->clear();
    feed_->seek(seconds);
    status_ = feed_->status();
}

bool Playback::can_play() {
    // With a reach of 10.0, position 10.1 plays on but 10.2 starts buffering. Once buffering,
    // catching up is not enough: pictures must be ready, and sound too unless 0.5 seconds have
    // passed.
    const bool starved = !status_.ended && position_ > status_.reach + tolerated_lag;
    if (starved || !buffering_) {
        buffering_ = starved;
    } else {
        buffering_ = !status_.pictures_ready || (!status_.sound_ready && seconds_waited_ < patience_for_sound);
    }
    return !buffering_;
}

void Playback::queue_sound(float rate) {
    bool starts_anew = stream_->has_run_dry();
    if (starts_anew) stream_end_ = position_;
    const double horizon = position_ + queued_sound * std::max(1.0f, rate);
    while (stream_end_ < horizon && (next_sound_ || (next_sound_ = feed_->take_sound()))) {
        const double gap = next_sound_->time - stream_end_;
        // The exchange stands left of the ||, so only the first piece after a dry stream is fitted
        // exactly. At normal speed, a piece due 1.0 second after the stream's end gets 0.6 of
        // silence now and 0.4 in a later call; one that begins 0.1 early loses its first 0.1.
        const bool mends = std::exchange(starts_anew, false) || std::abs(gap) > tolerated_seam;
        std::vector<std::int16_t>& samples = next_sound_->samples;
        if (mends && gap > 0) {
            const double silence = std::min(gap, queued_sound);
            stream_->push(std::vector<std::int16_t>(samples_in(silence)));
            stream_end_ += silence;
            continue;
        }
        if (mends) samples.erase(samples.begin(), samples.begin() + std::min(samples.size(), samples_in(-gap)));
        stream_->push(samples);
        stream_end_ += static_cast<double>(samples.size()) / samples_in(1);
        next_sound_.reset();
    }
}

double Playback::follow_sound(double position) const {
    const double left = stream_ ? stream_->seconds_left() : 0;
    if (left <= 0) return position;
    // The stream's end less what is left is the time being heard. With an end of 10.5, 0.4 left
    // and position 10.06, the drift is 0.04 and the result 10.064; beyond 0.1 it jumps the whole
    // way.
    const double drift = stream_end_ - left - position;
    return position + (std::abs(drift) > large_drift ? drift : drift * drift_correction);
}

}  // namespace engine
