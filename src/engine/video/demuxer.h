#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/video/decoder.h"
#include "engine/video/ffmpeg.h"

namespace engine::ffmpeg {

/// Reads an input ahead on a thread of its own, so that a slow server never holds up decoding.
class Demuxer {
public:
    /// Reads the streams with those indices. `location` is opened anew when the input cannot seek.
    Demuxer(Input input, const std::vector<int>& streams, std::string location, const std::atomic<bool>& cancelled);
    ~Demuxer();

    Decoder::Poll take(int stream, Packet& packet);
    /// Whether it waits for packets to be taken before it reads on.
    bool is_full() const;
    /// To a key frame at or before a time in `AV_TIME_BASE` units.
    void seek(std::int64_t timestamp);
    std::string failure() const;

private:
    void run();
    void discard_other_streams();
    Result<> reposition(std::int64_t timestamp);
    void store(Packet packet, int status);

    Input input_;
    const std::string location_;
    const std::atomic<bool>& cancelled_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<int, std::deque<Packet>> queues_;
    std::size_t queued_bytes_ = 0;
    std::optional<std::int64_t> wanted_seek_;
    bool ended_ = false, closing_ = false;
    std::string failure_;
    std::jthread thread_;
};

}  // namespace engine::ffmpeg
