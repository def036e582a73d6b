#pragma once

#include <deque>

#include "engine/base/singleton.h"
#include "engine/host/engine.h"
#include "engine/host/host.h"

namespace engine {

/// What `screen::` and `host::` share with the frame loop.
struct HostState {
    static HostState& get() { return singleton<HostState>(); }

    EngineOptions options;
    host::Paths paths{.program = host::program_folder()};
    int target_frame_rate = 60;
    bool quitting = false;
    std::deque<std::string> opened_files;
};

}  // namespace engine
