#pragma once

#include <memory>
#include <optional>

#include "engine/host/engine.h"
#include "engine/input/input.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

/// A second OpenGL context, which shares the window's textures and buffers, for work on another thread. Current on
/// one thread at a time; made and destroyed on the main thread, while the window is open.
class SharedContext {
public:
    SharedContext(const SharedContext&) = delete;
    ~SharedContext();

    /// Makes it current on the calling thread, until `release`.
    bool make_current();
    void release();

private:
    friend class Window;
    SharedContext() = default;

    SDL_Window* surface_ = nullptr;
    void* context_ = nullptr;
};

/// The window and its OpenGL context. Its events go to `input::`, `host::` and the scene.
class Window {
public:
    static Result<std::unique_ptr<Window>> open(const EngineOptions& options);
    /// Null while there is none.
    static Window* current();
    ~Window();

    void poll_events();
    void present();
    Size size() const { return size_; }
    float dpi() const;
    void raise();
    void keep_awake();
    /// Null where the platform gives none.
    std::unique_ptr<SharedContext> share_context();

private:
    Window() = default;
    void handle(const SDL_Event& event);
    void handle_window_event(int what);
    void measure();
    Vec2 to_pixels(int x, int y) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Size size_;
    /// Pixels per point of the window.
    Vec2 density_{1};
    bool minimised_ = false;
};

}  // namespace engine
