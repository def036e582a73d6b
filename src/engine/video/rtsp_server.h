#pragma once

#include <memory>
#include <string>

#include "engine/assets/bitmap.h"

namespace engine {

/// Serves pictures as a live H.264 stream at "rtsp://" + host + ":" + port, for as long as it exists. Any thread.
class RtspServer {
public:
    static constexpr int frames_per_second = 15;

    /// Every picture is fitted into the proportions of `size`. It may take seconds, so it belongs on a worker.
    static Result<std::unique_ptr<RtspServer>> start(const std::string& address, int port, Size size);
    /// Closes the port and hangs up on whoever watches.
    ~RtspServer();

    bool is_watched() const;
    /// What the stream shows from now on.
    void set_picture(Bitmap picture);

private:
    struct Screen;
    struct Service;

    RtspServer();

    std::shared_ptr<Screen> screen_;
    std::unique_ptr<Service> service_;
};

}  // namespace engine
