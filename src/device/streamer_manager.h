#pragma once

#include "core/prelude.h"

namespace pellora {

/// Screen mirroring: an RTSP stream of what the viewer sees, in builds with `enable_mirroring`.
class ZividiDivoStreamerManager : public Object {
public:
    static ZividiDivoStreamerManager& get_instance() { return singleton<ZividiDivoStreamerManager>(); }

    /// In milliseconds.
    static constexpr int launcher_delay = 3000;

    /// Returns at once; the stream begins after `launcher_delay` and the viewer's consent. Does nothing while a stream
    /// runs or is about to.
    void start();
    /// Also gives up a start that is under way.
    void stop();
    bool is_streaming() const { return streaming_; }
    std::string GetStreamUrl() const;

private:
    class Attempt;

    void StartStreaming();
    void finish_attempt(const Result<>& outcome);

    /// There while a start is under way.
    Handle<Attempt> attempt_;
    bool streaming_ = false;
};

}  // namespace pellora
