/*
 * Turns a queue of reported events into a settled picture of one frame. `inject` only appends.
 * `begin_frame` first clears the last frame's edges and sums, then replays the queue in order and
 * stops at the first event that would blur what this frame has already recorded; that event and
 * those behind it stay for the next frame. The queries read the one shared State, so between two
 * calls of `begin_frame` only the pinning of the pointer can change an answer.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "engine/base/singleton.h"
#include "engine/host/host.h"

namespace engine::input {
namespace {

/// How far apart the wheel's two fingers start, and how far a notch moves them, in pixels.
constexpr float pinch_span = 400, pinch_per_notch = 20;

struct Switch {
    bool held = false, down = false, up = false;

    /// False for a second press within the frame.
    bool set(bool pressed) {
        // A report of the state that already holds is used up without an edge, so a repeated press
        // sets `down` only once.
        if (pressed == held) return true;
        // Press, release, press in one frame: the first sets `down`, the second sets `up`, and the
        // third waits. A release never waits here, so a short tap shows both edges with `held`
        // false.
        if (pressed && (down || up)) return false;
        (pressed ? down : up) = true;
        held = pressed;
        return true;
    }
};

/// Each `apply` answers false when its event must wait for the next frame, so that no press or movement is lost.
struct State {
    std::deque<Event> queue;
    std::array<Switch, static_cast<int>(Key::Count)> keys;
    std::array<Switch, static_cast<int>(MouseButton::Count)> buttons;
    /// Off the screen until the mouse is first seen.
    Vec2 cursor{-1};
    bool cursor_seen = false, pinned = false;
    Vec2 delta;
    float wheel = 0;
    std::string text;
    std::vector<Touch> fingers, touches;

    Switch& operator[](Key key) { return keys[static_cast<int>(key)]; }
    Switch& operator[](MouseButton button) { return buttons[static_cast<int>(button)]; }

    bool apply(const KeyEvent& event) { return (*this)[event.key].set(event.pressed); }
    bool apply(const ButtonEvent& event) {
        Switch& button = (*this)[event.button];
        // A release waits when the mouse has moved in this frame, so that the last stretch of a
        // drag is still seen with the button held. If the press came in this frame too, the
        // movement was from before it, since moves after a press wait, and the release may pass.
        const bool ends_a_drag = !event.pressed && !button.down && delta != Vec2();
        return !ends_a_drag && button.set(event.pressed);
    }
    bool apply(const MoveEvent& event) {
        if (cursor_seen && event.position == cursor) return true;
        // A move after a button's edge waits, which keeps `cursor` at the place of the click for
        // the whole frame.
        if (std::ranges::any_of(buttons, [](const Switch& button) { return button.down || button.up; })) return false;
        // The first position ever reported gives no movement, as `cursor` held only a placeholder
        // until then.
        if (std::exchange(cursor_seen, true)) delta += event.position - cursor;
        cursor = event.position;
        return true;
    }
    bool apply(const WheelEvent& event) { return wheel += event.notches, true; }
    bool apply(const TextEvent& event) { return text += event.text, true; }
    bool apply(const TouchEvent& event) {
        const auto finger = std::ranges::find(fingers, event.finger, &Touch::finger);
        if (finger == fingers.end()) {
            if (event.touching) fingers.push_back({event.finger, Touch::Phase::Began, event.position});
            return true;
        }
        // A finger shows Began or Ended for a whole frame before anything more is taken from it.
        // That also keeps a lifted finger's number from landing again too early.
        if (finger->phase == Touch::Phase::Began || finger->phase == Touch::Phase::Ended) return false;
        // Several moves in a frame add up: from x = 10 to 14 and then 20 gives a delta of 4 + 6 =
        // 10.
        finger->delta += event.position - std::exchange(finger->position, event.position);
        finger->phase = event.touching ? Touch::Phase::Moved : Touch::Phase::Ended;
        return true;
    }

    void forget_edges() {
        for (Switch& key : keys) key = {key.held};
        for (Switch& button : buttons) button = {button.held};
        delta = {};
        wheel = 0;
        text.clear();
        // Lifted fingers go only now, after a frame in which they were seen as Ended. The others
        // keep their place and lose their delta.
        std::erase_if(fingers, [](const Touch& finger) { return finger.phase == Touch::Phase::Ended; });
        for (Touch& finger : fingers) finger = {finger.finger, Touch::Phase::Stationary, finger.position};
    }
};

State& state() {
    return singleton<State>();
}

}  // namespace

bool held(Key key) {
    return state()[key].held;
}

bool down(Key key) {
    return state()[key].down;
}

bool up(Key key) {
    return state()[key].up;
}

bool held(MouseButton button) {
    return state()[button].held;
}

bool down(MouseButton button) {
    return state()[button].down;
}

bool up(MouseButton button) {
    return state()[button].up;
}

Vec2 mouse_position() {
    return state().pinned ? Vec2(screen::size()) * 0.5f : state().cursor;
}

Vec2 cursor_position() {
    return state().cursor;
}

Vec2 mouse_delta() {
    return state().delta;
}

float wheel() {
    return state().wheel;
}

void pin_pointer_to_centre(bool pinned) {
    state().pinned = pinned;
}

std::span<const Touch> touches() {
    return state().touches;
}

const std::string& typed_text() {
    return state().text;
}

void inject(Event event) {
    state().queue.push_back(std::move(event));
}

void begin_frame() {
    State& input = state();
    // This has to come before the replay: edges left from the last frame would hold back new
    // presses and moves.
    input.forget_edges();
    const auto apply = [&input](const auto& event) { return input.apply(event); };
    while (!input.queue.empty() && std::visit(apply, input.queue.front())) input.queue.pop_front();

    // The pinch below is written to this copy, so its made-up fingers never mix with the real ones
    // in `fingers`.
    input.touches = input.fingers;
    if (input.wheel != 0 && input.touches.empty()) {
        // Three notches give a spread of 60, so the second finger goes from 400 to 460 pixels
        // away. The lower bound lets the fingers meet, from -20 notches on, but not cross.
        const Vec2 spread(std::max(input.wheel * pinch_per_notch, -pinch_span), 0);
        input.touches = {{0, Touch::Phase::Stationary, mouse_position()},
                         {1, Touch::Phase::Moved, mouse_position() + Vec2(pinch_span, 0) + spread, spread}};
    }
}

}  // namespace engine::input
