#pragma once

#include <span>
#include <string>
#include <variant>

#include "engine/base/math.h"

namespace engine {

// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Escape, Return, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End, PageUp, PageDown,
    Shift, Control, Alt,
    Count
};
// clang-format on

enum class MouseButton { Left, Right, Middle, Count };

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };

    int finger = 0;
    Phase phase = Phase::Began;
    Vec2 position;
    /// The movement since the last frame.
    Vec2 delta;
};

/// The input of this frame. `down` and `up` are edges: both are true when a press began and ended within it.
namespace input {

bool held(Key key);
bool down(Key key);
bool up(Key key);
bool held(MouseButton button);
bool down(MouseButton button);
bool up(MouseButton button);

/// In pixels. In a frame in which a button went down, it is where that happened.
Vec2 mouse_position();
Vec2 mouse_delta();
/// Notches away from the user.
float wheel();
/// Makes `mouse_position` the middle of the screen, whatever the mouse does; `mouse_delta` still follows the mouse.
void pin_pointer_to_centre(bool pinned);
/// Where the mouse really is, also while the pointer is pinned. Screen canvases go by this.
Vec2 cursor_position();

/// Fingers on a touch screen. A turn of the wheel shows as two fingers that pinch for one frame.
std::span<const Touch> touches();

/// What was typed, in order and with key repeat: characters, '\b' for Backspace and '\n' for Return.
const std::string& typed_text();

// What the window, or a test, reports. It takes effect at the start of the next frame.
struct KeyEvent {
    Key key;
    bool pressed;
};
struct ButtonEvent {
    MouseButton button;
    bool pressed;
};
struct MoveEvent {
    Vec2 position;
};
struct WheelEvent {
    float notches;
};
struct TextEvent {
    std::string text;
};
struct TouchEvent {
    int finger;
    Vec2 position;
    bool touching;
};
using Event = std::variant<KeyEvent, ButtonEvent, MoveEvent, WheelEvent, TextEvent, TouchEvent>;
void inject(Event event);

/// For the frame loop.
void begin_frame();

}  // namespace input
}  // namespace engine
