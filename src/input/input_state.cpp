/*
 * Samples triggers, thumbsticks and the back key, at most once per frame. Presses are left as
 * flags for the input mode that called solve, while directions and the back key go out as named
 * events. The constructor also subscribes to two of those events, which makes the left stick
 * switch input modes.
 */
#include "input/input_state.h"

#include "core/core.h"
#include "core/events/event_manager.h"
#include "device/device_manager.h"
#include "engine/base/time.h"
#include "engine/host/host.h"
#include "engine/input/input.h"
#include "engine/ui/controls.h"
#include "input/focus/focus_data_manager.h"
#include "player/cinema/cinema.h"
#include "vr/headset/headset_runtime.h"

namespace pellora {
namespace {

using Hand = HeadsetRuntime::Hand;

/// How far a thumbstick must be pushed to count.
constexpr float stick_threshold = 0.5f;

struct Direction {
    const char* event;
    Hand hand;
    Vec2 push;
    std::optional<Key> key;
};

/// Of those that are held, the last counts.
const Direction directions[] = {
    {"on_up", Hand::Right, {0, 1}},
    {"on_down", Hand::Right, {0, -1}},
    {"on_left", Hand::Right, {-1, 0}},
    {"on_right", Hand::Right, {1, 0}},
    {"on_up_secondary", Hand::Left, {0, 1}, Key::W},
    {"on_down_secondary", Hand::Left, {0, -1}, Key::S},
    {"on_left_secondary", Hand::Left, {-1, 0}, Key::A},
    {"on_right_secondary", Hand::Left, {1, 0}, Key::D},
};

std::string held_direction() {
    std::string name;
    for (const Direction& direction : directions) {
        const Vec2 stick = HeadsetRuntime::get_instance().thumbstick(direction.hand);
        // The push vectors have length 1, so the product is the stick's share in that direction. A
        // stick at (0.8, 0.6) passes for both up and right, and right wins because it stands later
        // in the table.
        if (glm::dot(stick, direction.push) > stick_threshold || (direction.key && input::held(*direction.key))) {
            name = direction.event;
        }
    }
    return name;
}

void switch_mode(int offset) {
    if (auto* manager = FocusDataManager::get_instance()) manager->processor_offset(offset);
}

}  // namespace

InputState::InputState() {
    // Both callbacks look the manager up when they run, so they hold no pointer into a scene that
    // may be gone by then.
    EventManager::get_instance().add_callback("on_left_secondary", [](const Value&) { switch_mode(-1); });
    EventManager::get_instance().add_callback("on_right_secondary", [](const Value&) { switch_mode(1); });
}

void InputState::solve() {
    primary_pressed = secondary_pressed = false;
    // Stores the current frame and compares the previous one with it. A second step in the same
    // frame ends here with both flags cleared, so one press cannot fire twice and no stick or back
    // event is repeated.
    if (std::exchange(solved_frame_, time::frame()) == time::frame()) return;

    // A press on the UI belongs to the UI. Sticks and the back key are still checked below.
    if (!pointer::is_over_ui()) {
        primary_pressed = on_trigger_pressed();
        secondary_pressed = !Core::get_instance().is_daydream() && on_trigger_pressed_secondary();
    }
    check_controller();
    check_back_button();
}

bool InputState::on_trigger_pressed() const {
    const Core& core = Core::get_instance();
    // Outside the two headset platforms the left mouse button is the trigger.
    if (!core.is_gearvr() && !core.is_daydream()) return input::down(MouseButton::Left);
    return HeadsetRuntime::get_instance().down(HeadsetRuntime::Button::PrimaryTrigger);
}

bool InputState::on_trigger_pressed_secondary() const {
    // The mouse button counts on release, the headset's trigger on being pushed down.
    return input::up(MouseButton::Right) ||
           HeadsetRuntime::get_instance().down(HeadsetRuntime::Button::SecondaryTrigger);
}

void InputState::check_controller() {
    const std::string name = Core::get_instance().is_gearvr() ? held_direction() : "";
    // Compares with the last direction, so a held stick raises its event once. Letting go changes
    // the name too, after which the same direction counts again.
    if (name == input_last_) return;
    input_last_ = name;
    log::debug(name);
    EventManager::get_instance().execute(name);
}

void InputState::check_back_button() {
    const Core& core = Core::get_instance();
    const bool escape = input::down(Key::Escape);
    // This does not end the method: in kiosk mode Escape also goes through the steps below.
    if (core.enable_kiosk && (escape || HeadsetRuntime::get_instance().down(HeadsetRuntime::Button::B))) {
        DeviceManager::get_instance().make_app_front();
    }

    const pellora_cinema* cinema = pellora_cinema::active;
    // On this headset, while a cinema is active, Escape counts only if the cinema's `hdm_mounting`
    // is set.
    if (!escape || (core.is_gearvr() && cinema && !cinema->hdm_mounting)) return;
    log::debug("Escape is pressed ");
    // What is open on top goes first, one thing a press, as the back key of a phone has it.
    if (back::close_top()) return;
    // Quits here instead of raising the back event.
    if (core.is_daydream()) return host::quit();
    EventManager::get_instance().execute("on_back");
}

}  // namespace pellora
