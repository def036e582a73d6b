#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/base/result.h"

namespace engine {

class Window;

struct EngineOptions {
    std::string title;
    Size window_size{1280, 720};
    bool fullscreen = false;
    /// Draws offscreen and mixes sound into memory.
    bool headless = false;
    /// Leaves the screen undrawn until it is captured, which makes stepping through frames cheap.
    bool draw_on_capture = false;
    std::filesystem::path package, data;
};

/// The running engine; the free functions of the other headers work while it exists. One at a time.
class Engine {
public:
    /// Fails when there is no display or no OpenGL ES 3.
    static Result<std::unique_ptr<Engine>> start(const EngineOptions& options);
    /// Tells the components, then destroys the scene and every singleton.
    ~Engine();

    /// Runs frames at the asked rate until `host::quit`, the window's close button, SIGINT or SIGTERM, or until
    /// `is_done`, which is asked before each. Their calendar time is the system's.
    void run(const std::function<bool()>& is_done = {});
    /// Runs one frame, `seconds` after the last.
    void step(double seconds);

private:
    explicit Engine(std::unique_ptr<Window> window);

    std::unique_ptr<Window> window_;
    /// The next frame then follows without a pause.
    bool is_loading_ = false;
};

}  // namespace engine
