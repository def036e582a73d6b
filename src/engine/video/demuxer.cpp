/*
 * Reads packets from an FFmpeg input on a background thread and sorts them into one queue per
 * wanted stream. `run` waits for room, reads one packet without the lock and stores it under the
 * lock, while `take` empties the queues and wakes it. A seek only clears the queues and leaves a
 * request, which the thread carries out before its next read. `mutex_` guards the queues and
 * flags; `input_` belongs to the thread once that runs.
 */
#include "engine/video/demuxer.h"

namespace engine::ffmpeg {
namespace {

// Counts all queues together and is checked before a read, so the last packet may take the total
// past it.
constexpr std::size_t read_ahead_bytes = 16 << 20;
/// A transport stream has no index: a seek lands anywhere, and pictures only resume at the next key frame.
constexpr std::int64_t transport_stream_run_up = 5 * AV_TIME_BASE;

std::size_t cost(const Packet& packet) {
    return sizeof(AVPacket) + packet->size;
}

}  // namespace

Demuxer::Demuxer(Input input, const std::vector<int>& streams, std::string location, const std::atomic<bool>& cancelled)
    : input_(std::move(input)), location_(std::move(location)), cancelled_(cancelled) {
    for (const int stream : streams) queues_[stream];
    discard_other_streams();
    thread_ = std::jthread([this] { run(); });
}

Demuxer::~Demuxer() {
    // The lock ends with this body, and only then is `thread_` joined: it is the last member and
    // so the first destroyed. A blocked read delays that until it returns or `cancelled_`
    // interrupts it.
    const std::lock_guard lock(mutex_);
    closing_ = true;
    changed_.notify_one();
}

Decoder::Poll Demuxer::take(int stream, Packet& packet) {
    const std::lock_guard lock(mutex_);
    auto& queue = queues_.at(stream);
    if (queue.empty()) return ended_ ? Decoder::Poll::End : Decoder::Poll::Later;
    packet = std::move(queue.front());
    queue.pop_front();
    queued_bytes_ -= cost(packet);
    changed_.notify_one();
    return Decoder::Poll::Got;
}

bool Demuxer::is_full() const {
    const std::lock_guard lock(mutex_);
    return queued_bytes_ >= read_ahead_bytes;
}

void Demuxer::seek(std::int64_t timestamp) {
    const std::lock_guard lock(mutex_);
    for (auto& [stream, queue] : queues_) queue.clear();
    queued_bytes_ = 0;
    wanted_seek_ = timestamp;
    ended_ = false;
    failure_.clear();
    changed_.notify_one();
}

std::string Demuxer::failure() const {
    const std::lock_guard lock(mutex_);
    return failure_;
}

void Demuxer::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return closing_ || (!ended_ && queued_bytes_ < read_ahead_bytes); });
        if (closing_) return;
        const auto seek = std::exchange(wanted_seek_, std::nullopt);

        lock.unlock();
        const Result<> placed = seek ? reposition(*seek) : Result<>();
        Packet packet(av_packet_alloc());
        // A failed reposition counts as the end; with AVERROR_EOF, `store` leaves the error text
        // set just before it alone.
        const int status = placed ? av_read_frame(input_.get(), packet.get()) : AVERROR_EOF;
        lock.lock();

        // A seek came in during the read, so this packet is from the old position and must not
        // enter the cleared queues.
        if (wanted_seek_) continue;
        if (!placed) failure_ = placed.error();
        store(std::move(packet), status);
    }
}

void Demuxer::store(Packet packet, int status) {
    if (status == AVERROR(EAGAIN)) return;
    if (status < 0) {
        ended_ = true;
        if (status != AVERROR_EOF) failure_ = describe(status);
    } else if (const auto queue = queues_.find(packet->stream_index); queue != queues_.end()) {
        queued_bytes_ += cost(packet);
        queue->second.push_back(std::move(packet));
    }
}

/// Keeps the other renditions of a playlist from being fetched.
void Demuxer::discard_other_streams() {
    for (AVStream* stream : std::span(input_->streams, input_->nb_streams)) {
        if (!queues_.contains(stream->index)) stream->discard = AVDISCARD_ALL;
    }
}

Result<> Demuxer::reposition(std::int64_t timestamp) {
    const std::string_view format = input_->iformat->name;
    if (format == "mpegts") timestamp -= transport_stream_run_up;
    const bool can_seek = format == "hls" || !input_->pb || input_->pb->seekable;
    // When this fails, the input is opened anew and reads from its start, so packets from long
    // before the timestamp may arrive.
    if (can_seek && av_seek_frame(input_.get(), -1, timestamp, AVSEEK_FLAG_BACKWARD) >= 0) return {};

    auto reopened = open_location(location_, &cancelled_);
    if (!reopened) return Error{reopened.error()};
    input_ = std::move(*reopened);
    discard_other_streams();
    return {};
}

}  // namespace engine::ffmpeg
