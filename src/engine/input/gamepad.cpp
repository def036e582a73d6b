/*
 * Reads one game controller through SDL and answers questions on its buttons and sticks. Each
 * function goes through Gamepad::current(), which takes a snapshot of the buttons on the first
 * call in a frame. Axes are not part of it and are asked of SDL directly. Without a controller,
 * buttons are up, sticks are centred and rumble does nothing.
 */
#include "engine/input/gamepad.h"

#include <SDL.h>

#include <bitset>
#include <utility>

#include "engine/base/singleton.h"
#include "engine/base/time.h"
#include "engine/host/host.h"

namespace engine::gamepad {
namespace {

constexpr float pulled_trigger = 0.5f;
/// Motors stop by themselves after this long.
constexpr Uint32 longest_rumble_milliseconds = 2000;

class Gamepad {
public:
    // In a headless run the subsystem is not started, and read then returns at once, so device
    // stays null.
    Gamepad() : started_(!host::is_headless() && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}
    Gamepad(const Gamepad&) = delete;
    ~Gamepad() {
        if (device) SDL_GameControllerClose(device);
        if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    /// As it is in this frame.
    static Gamepad& current() {
        Gamepad& pad = singleton<Gamepad>();
        // exchange returns the frame of the last read, so later calls in the same frame leave held
        // and held_before alone.
        if (std::exchange(pad.read_frame_, time::frame()) != time::frame()) pad.read();
        return pad;
    }

    float axis(SDL_GameControllerAxis which) const {
        return device ? static_cast<float>(SDL_GameControllerGetAxis(device, which)) / SDL_JOYSTICK_AXIS_MAX : 0;
    }

    SDL_GameController* device = nullptr;
    std::bitset<static_cast<int>(Button::Count)> held, held_before;

private:
    void read() {
        if (!started_) return;
        // Sets device to null while closing it, so that the loop below can open another controller
        // in the same frame.
        if (device && !SDL_GameControllerGetAttached(device)) SDL_GameControllerClose(std::exchange(device, nullptr));
        // Stops at the first controller that opens; one that fails to open leaves device null and
        // the search goes on.
        for (int i = 0; !device && i < SDL_NumJoysticks(); ++i) {
            if (SDL_IsGameController(i)) device = SDL_GameControllerOpen(i);
        }

        // Saved before held is refilled. It holds the state of the last read, which is an earlier
        // frame than the previous one if nothing asked in between.
        held_before = held;
        for (std::size_t i = 0; i < held.size(); ++i) held[i] = device && is_held(static_cast<Button>(i));
    }

    bool is_held(Button button) const {
        const auto pressed = [this](SDL_GameControllerButton which) {
            return SDL_GameControllerGetButton(device, which);
        };
        switch (button) {
            case Button::B: return pressed(SDL_CONTROLLER_BUTTON_B);
            case Button::LeftShoulder: return pressed(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
            case Button::RightShoulder: return pressed(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
            // Triggers are axes from 0 to 32767, so a raw 16384 counts as held and 16383 does not.
            case Button::LeftTrigger: return axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > pulled_trigger;
            case Button::RightTrigger: return axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > pulled_trigger;
            case Button::Left: return pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
            case Button::Right: return pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
            case Button::Up: return pressed(SDL_CONTROLLER_BUTTON_DPAD_UP);
            case Button::Down: return pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            default: return false;
        }
    }

    bool started_;
    // Differs from the first frame's number, provided frames are not counted from -1, so the first
    // call reads.
    std::int64_t read_frame_ = -1;
};

}  // namespace

bool held(Button button) {
    return Gamepad::current().held[static_cast<int>(button)];
}

bool down(Button button) {
    // held comes first and refreshes the snapshot, so both sides compare the same two reads.
    return held(button) && !Gamepad::current().held_before[static_cast<int>(button)];
}

Vec2 stick(Stick stick) {
    const Gamepad& pad = Gamepad::current();
    // SDL's vertical axes grow downwards; negated, up is positive.
    if (stick == Stick::Left) return {pad.axis(SDL_CONTROLLER_AXIS_LEFTX), -pad.axis(SDL_CONTROLLER_AXIS_LEFTY)};
    return {pad.axis(SDL_CONTROLLER_AXIS_RIGHTX), -pad.axis(SDL_CONTROLLER_AXIS_RIGHTY)};
}

void rumble(float low, float high) {
    // The share is limited before the cast, as a float outside the range of Uint16 has no defined
    // result. 0.5 gives 32767.
    const auto strength = [](float share) { return static_cast<Uint16>(clamp01(share) * SDL_MAX_UINT16); };
    if (SDL_GameController* device = Gamepad::current().device) {
        // A new call replaces the running effect, so two zeros stop the motors, and a longer
        // rumble has to be asked for again.
        SDL_GameControllerRumble(device, strength(low), strength(high), longest_rumble_milliseconds);
    }
}

}  // namespace engine::gamepad
