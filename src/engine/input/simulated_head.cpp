#include "engine/input/simulated_head.h"

#include "engine/base/time.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/ui/controls.h"

namespace engine {
namespace {

constexpr float degrees_per_pixel = 0.15f, degrees_per_second = 70;
constexpr float steepest_pitch = 88;
constexpr float easing_seconds = 0.09f;
/// Closer than this the head has arrived, so that the picture comes to rest.
constexpr float arrival_degrees = 0.005f;

float pushed(Key key, gamepad::Button button) {
    // With Shift, and while a text is being typed, the arrow keys have other work.
    const bool keys_free = !input::held(Key::Shift) && !input::up(Key::Shift) && !InputField::editing();
    return (keys_free && (input::held(key) || input::down(key))) || gamepad::held(button) ? 1 : 0;
}

}  // namespace

void SimulatedHead::update() {
    using gamepad::Button;
    const Vec2 keys{pushed(Key::Right, Button::Right) - pushed(Key::Left, Button::Left),
                    pushed(Key::Up, Button::Up) - pushed(Key::Down, Button::Down)};
    aim(keys * degrees_per_second * time::delta());
    // The picture follows the mouse, as it follows a finger.
    if (input::held(MouseButton::Right) && !input::down(MouseButton::Right))
        aim(-input::mouse_delta() * degrees_per_pixel);

    angles_ = glm::mix(wanted_, angles_, std::exp(-time::delta() / easing_seconds));
    if (glm::distance(angles_, wanted_) < arrival_degrees) angles_ = wanted_;
}

void SimulatedHead::turn(Vec2 degrees) {
    aim(degrees);
    angles_ = wanted_;
}

void SimulatedHead::aim(Vec2 degrees) {
    wanted_ += degrees;
    wanted_.y = std::clamp(wanted_.y, -steepest_pitch, steepest_pitch);
}

}  // namespace engine
