/*
 * Owns the SDL window with its OpenGL ES context and translates SDL's events for the rest of the
 * engine. open picks a video driver, sets hints and attributes, then creates window and context in
 * the order SDL needs. Each frame poll_events drains SDL's queue through handle, which converts
 * positions to pixels with the origin at the bottom left and injects them as input. measure keeps
 * the size and density that these conversions rest on. share_context makes a second context for
 * another thread.
 */
#include "engine/host/window.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/base/strings.h"
#include "engine/host/host.h"
#include "engine/render/frame.h"
#include "engine/render/gl.h"
#include "engine/render/gpu.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Does not own the window. Set at the end of a successful open and cleared by the destructor.
Window* current_window = nullptr;

// Several codes may lead to one key: both Shift keys are Key::Shift, and the keypad's Enter is
// Key::Return.
constexpr std::pair<SDL_Keycode, Key> named_keys[] = {
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_TAB, Key::Tab},
    {SDLK_SPACE, Key::Space},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_LSHIFT, Key::Shift},
    {SDLK_RSHIFT, Key::Shift},
    {SDLK_LCTRL, Key::Control},
    {SDLK_RCTRL, Key::Control},
    {SDLK_LALT, Key::Alt},
    {SDLK_RALT, Key::Alt},
};

std::optional<Key> to_key(SDL_Keycode code) {
    // Relies on the letters, and below on the digits, standing in unbroken order in Key: SDLK_c
    // becomes Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + code - SDLK_0);
    for (const auto& [named, key] : named_keys) {
        if (named == code) return key;
    }
    return std::nullopt;
}

void report_key(const SDL_KeyboardEvent& event) {
    const auto key = to_key(event.keysym.sym);
    if (!key) return;
    const bool pressed = event.state == SDL_PRESSED;
    // Auto-repeat gives no further key events, but the text events below do repeat, so holding
    // Backspace goes on deleting.
    if (!event.repeat) input::inject(input::KeyEvent{*key, pressed});
    // SDL sends no text input for Backspace and Return, so they are added to the text as control
    // characters.
    if (pressed && key == Key::Backspace) input::inject(input::TextEvent{"\b"});
    if (pressed && key == Key::Return) input::inject(input::TextEvent{"\n"});
}

void report_button(const SDL_MouseButtonEvent& event) {
    // In the order of SDL's button numbers, which start at 1 for the left; further buttons are
    // ignored above the lookup.
    constexpr MouseButton buttons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right};
    if (event.button < SDL_BUTTON_LEFT || event.button > SDL_BUTTON_RIGHT) return;
    input::inject(input::ButtonEvent{buttons[event.button - SDL_BUTTON_LEFT], event.state == SDL_PRESSED});
}

/// Unless a video driver is asked for, only those whose display the environment names: SDL would otherwise probe
/// the others, which print their own complaints, and fall back to drivers that show nothing.
Result<> choose_video_driver() {
    // SDL_GetHint also sees the environment variable of that name, so a user's choice of driver is
    // kept.
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER)) return {};
    std::vector<std::string> drivers;
    for (const auto& [variable, driver] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
        // A variable that is set but empty counts as unset.
        if (const char* display = std::getenv(variable); display && *display) drivers.push_back(driver);
    }
    if (drivers.empty()) return Error{"there is no display to open a window on: DISPLAY and WAYLAND_DISPLAY are unset"};
    // SDL tries the list from left to right, so with both variables set X11 goes before Wayland.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, join(drivers, ",").c_str());
    return {};
}

}  // namespace

Result<std::unique_ptr<Window>> Window::open(const EngineOptions& options) {
    if (options.headless) {
        // Override priority beats a driver named in the environment. As the hint is then set,
        // choose_video_driver accepts it without looking for a display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Leaves SIGINT and SIGTERM to the process instead of having SDL turn them into SDL_QUIT.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    // SDL would otherwise hold the screen saver off from the start; here that waits for
    // keep_awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The click that gives the window focus is also delivered as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");

    if (const auto chosen = choose_video_driver(); !chosen) return Error{chosen.error()};
    // Created before SDL_Init, so that on each failure below the destructor cleans up whatever
    // exists by then.
    std::unique_ptr<Window> window(new Window());
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return Error{concat("there is no display to open a window on: ", SDL_GetError())};

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.window_size.x, options.window_size.y, flags);
    if (window->window_) window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) return Error{concat("cannot open an OpenGL ES 3 window: ", SDL_GetError())};

    // Applies to the current context, which creating it has just made this one. A software
    // renderer does not wait for the display's refresh.
    SDL_GL_SetSwapInterval(Gpu::is_software() ? 0 : 1);
    window->measure();
    current_window = window.get();
    return window;
}

Window* Window::current() {
    return current_window;
}

Window::~Window() {
    current_window = nullptr;
    // Counts up with each window that closes, which lets a holder of OpenGL objects tell that
    // their context is gone.
    ++gl::context_serial;
    // The context goes before the window it draws on, and SDL itself last.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void Window::measure() {
    Size points;
    SDL_GetWindowSize(window_, &points.x, &points.y);
    SDL_GL_GetDrawableSize(window_, &size_.x, &size_.y);
    // At least one pixel and one point a side, so that the density is neither zero nor a division
    // by zero.
    size_ = glm::max(size_, 1);
    density_ = Vec2(size_) / Vec2(glm::max(points, 1));
}

Vec2 Window::to_pixels(int x, int y) const {
    // Takes the middle of the point, then flips the vertical axis. With 1280x720 points on
    // 2560x1440 pixels the density is 2, and the point (0, 0) becomes (1, 1439).
    const Vec2 from_top = (Vec2(x, y) + 0.5f) * density_;
    return {from_top.x, static_cast<float>(size_.y) - from_top.y};
}

void Window::poll_events() {
    for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
}

void Window::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return host::quit();
        case SDL_WINDOWEVENT:
            // Not those of a shared context's hidden surface.
            if (event.window.windowID != SDL_GetWindowID(window_)) return;
            return handle_window_event(event.window.event);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return report_key(event.key);
        case SDL_TEXTINPUT: return input::inject(input::TextEvent{event.text.text});
        case SDL_MOUSEMOTION: return input::inject(input::MoveEvent{to_pixels(event.motion.x, event.motion.y)});
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The move goes first, so that the press or release happens where the pointer was at
            // that moment.
            input::inject(input::MoveEvent{to_pixels(event.button.x, event.button.y)});
            return report_button(event.button);
        case SDL_MOUSEWHEEL: return input::inject(input::WheelEvent{event.wheel.preciseY});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Touchpads report fingers as well, but their positions refer to the pad and not to
            // the window.
            if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
            // SDL gives finger positions as shares of the window from the top left: (0.25, 0.25)
            // in 800x600 pixels becomes (200, 450).
            return input::inject(input::TouchEvent{static_cast<int>(event.tfinger.fingerId),
                                                   Vec2(event.tfinger.x, 1 - event.tfinger.y) * Vec2(size_),
                                                   event.type != SDL_FINGERUP});
        // open_file takes its own copy of the path as a std::string, after which SDL's buffer must
        // be freed here.
        case SDL_DROPFILE: host::open_file(event.drop.file); return SDL_free(event.drop.file);
    }
}

void Window::handle_window_event(int what) {
    switch (what) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Measures before the redraw is asked for, so that the new picture has the new size.
        case SDL_WINDOWEVENT_EXPOSED: measure(); return Frame::get().invalidate();
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: return World::get().set_focused(what == SDL_WINDOWEVENT_FOCUS_GAINED);
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (std::exchange(minimised_, what == SDL_WINDOWEVENT_MINIMIZED) != minimised_)
                World::get().set_paused(minimised_);
    }
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
}

float Window::dpi() const {
    float dots = 0;
    return SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dots, nullptr, nullptr) == 0 ? dots : 0;
}

void Window::raise() {
    SDL_RaiseWindow(window_);
}

void Window::keep_awake() {
    SDL_DisableScreenSaver();
}

std::unique_ptr<SharedContext> Window::share_context() {
    std::unique_ptr<SharedContext> shared(new SharedContext());
    // Its own surface, which no other thread has current: a hidden window of one pixel.
    shared->surface_ = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!shared->surface_) return nullptr;
    // Shares with whichever context is current on this thread, so the window's must be current
    // when this is called.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    shared->context_ = SDL_GL_CreateContext(shared->surface_);
    // Reset, or contexts created later would share too.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // Creating the second context made it current here. The window's must be put back for drawing,
    // and the new one has to be free for another thread.
    SDL_GL_MakeCurrent(window_, context_);
    // On failure the local pointer destroys the hidden window.
    return shared->context_ ? std::move(shared) : nullptr;
}

SharedContext::~SharedContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (surface_) SDL_DestroyWindow(surface_);
}

bool SharedContext::make_current() {
    return SDL_GL_MakeCurrent(surface_, context_) == 0;
}

void SharedContext::release() {
    // Unbinds the context from the calling thread; until then no other thread can make it current.
    SDL_GL_MakeCurrent(surface_, nullptr);
}

}  // namespace engine
