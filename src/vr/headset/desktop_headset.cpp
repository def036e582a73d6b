/*
 * Plays a headset's part with mouse, keyboard and game controller. `track` drives it: it handles
 * the system keys, updates the head, casts the mouse's ray and places both arms, whose states
 * `hand` then returns. Positions are kept in the tracking space, while the raycast is done in
 * world space. The two notice handles double as state: one standing means not mounted or without
 * focus, and either one freezes the grips.
 */
#include "vr/headset/desktop_headset.h"

#include "content/vr/headset_notices.h"
#include "core/settings.h"
#include "engine/host/host.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "vr/headset/grabbable.h"

namespace pellora {
namespace {

using Controller = HeadsetRuntime::Controller;
using Hand = HeadsetRuntime::Hand;

/// Of the right hand, from between the eyes. Lengths are metres.
const Vec3 resting_hand{0.17f, -0.2f, 0.36f};
/// How far a controller aims when the mouse is on nothing.
constexpr float farthest_aim = 1000;

// A grip starts at the distance of the thing that it found, or at the usual one; the wheel then
// moves it between the shortest and the longest.
constexpr float shortest_extension = 0.25f, usual_extension = 0.6f, longest_extension = 8;
constexpr float extension_per_notch = 0.04f;

struct Twist {
    Key key;
    float degrees;
    Vec3 axis;
};
const Twist twists[] = {
    {Key::Q, 15, {0, 1, 0}}, {Key::E, -15, {0, 1, 0}}, {Key::R, 180, {1, 0, 0}},
    {Key::Z, 15, {1, 0, 0}}, {Key::X, -15, {1, 0, 0}},
};

// Names the right-hand controller only; `is_connected` infers the left one. A platform that is not
// listed has none.
Controller controller_of(const Settings& settings) {
    if (!settings.headset_controllers) return Controller::None;
    if (settings.platform == "gearvr-android") return Controller::RightRemote;
    const bool touch = settings.platform == "quest-android" || settings.platform == "oculus-windows";
    return touch ? Controller::RightTouch : Controller::None;
}

bool is_grip_held(Hand hand) {
    if (hand == Hand::Left) return input::held(Key::F) || gamepad::held(gamepad::Button::LeftShoulder);
    return input::held(Key::G) || input::held(MouseButton::Middle) || gamepad::held(gamepad::Button::RightShoulder);
}

/// To the nearest thing that can be picked up.
float extension_to(const std::vector<RaycastHit>& hits) {
    // Takes the first match, so it relies on the hits being ordered from near to far. Things in
    // front that cannot be picked up are passed over.
    const auto found = std::ranges::find_if(hits, [](const RaycastHit& hit) {
        return hit.distance < longest_extension && hit.collider->object().get_in_parents<Grabbable>();
    });
    return found == hits.end() ? usual_extension : found->distance;
}

// Clears the caller's handle as well, so that `is_mounted` or `has_focus` is true again at once.
void close(Handle<SceneObject>& notice) {
    if (notice) notice->destroy();
    notice = nullptr;
}

}  // namespace

HeadsetRuntime& HeadsetRuntime::get_instance() {
    return singleton<DesktopHeadset>();
}

// The settings are read only here; changing them later does not change the controllers.
DesktopHeadset::DesktopHeadset() : controller_(controller_of(Settings::get_instance())) {}

bool DesktopHeadset::is_connected(Controller controller) const {
    // Touch controllers come as a pair, but `controller_` holds just the right one, so the left
    // one counts as connected along with it.
    if (controller == Controller::LeftTouch) return controller_ == Controller::RightTouch;
    return controller != Controller::None && controller == controller_;
}

void DesktopHeadset::track(const Camera& camera) {
    // Comes first so that a notice opened in this frame already holds the arms. The head must be
    // updated before `mouse_ray`, which uses its rotation.
    check_system_keys();
    head.update();

    const Ray ray = mouse_ray(camera);
    const SceneObject* space = camera.object().parent();
    // The ray is taken to world space for the physics only; the arms get the original one.
    const auto hits =
        physics::raycast_all(space ? Ray{space->to_world(ray.origin), space->rotation() * ray.direction} : ray);
    for (const Hand hand : {Hand::Left, Hand::Right}) move_arm(hand, ray, hits);
}

Ray DesktopHeadset::mouse_ray(const Camera& camera) const {
    const Vec2 cursor = input::cursor_position();
    // One unit is the width of one eye's view: with 800 pixels to an eye, a cursor at 1200 gives
    // 1.5, which is the middle of the right eye's half.
    const Vec2 in_halves = cursor / camera.pixel_rect().size();
    const bool right_eye = in_halves.x >= 1;
    // Until the mouse has been in the window, it points straight ahead.
    const Vec2 point = cursor.x < 0 ? Vec2(0.5f) : in_halves - Vec2(right_eye, 0);

    // Takes the camera's own rotation out of the direction, so that the head's rotation can be
    // applied in its place for the tracking space.
    const Vec3 sight = glm::inverse(camera.object().rotation()) * camera.viewport_ray(point).direction;
    return {head.rotation() * axis::right * (right_eye ? eye_offset : -eye_offset), head.rotation() * sight};
}

void DesktopHeadset::move_arm(Hand hand, const Ray& ray, const std::vector<RaycastHit>& hits) {
    Arm& arm = arms_[static_cast<int>(hand)];
    // While a notice stands, a hand neither takes hold of anything nor moves or lets go of what it holds.
    const bool notice_stands = unmounted_notice_ || quit_confirmation_;
    if (notice_stands && arm.state.gripping) return;
    const bool was_gripping =
        std::exchange(arm.state.gripping, !notice_stands && has_touch_controller() && is_grip_held(hand));
    if (arm.state.gripping) {
        // Measured only when the grip begins. Measuring in each frame would make the held thing
        // jump whenever the ray crossed something else.
        if (!was_gripping) arm.extension = extension_to(hits);
        // Runs before the position is set, so that a turn of the wheel counts in the same frame.
        // The rotation of a gripping hand changes only through the twist keys.
        handle_held(arm);
        arm.state.position = ray.at(arm.extension);
        return;
    }

    const bool right = hand == Hand::Right;
    // The left hand mirrors the right one: x is -0.17 instead of 0.17.
    arm.state.position = head.rotation() * (resting_hand * Vec3(right ? 1 : -1, 1, 1));
    // Only the right hand follows the mouse, to the nearest hit or 1000 metres out; the left one
    // points straight ahead of the head.
    const Vec3 target = right ? ray.at(hits.empty() ? farthest_aim : hits.front().distance)
                              : head.rotation() * axis::forward * farthest_aim;
    arm.state.rotation = look_rotation(target - arm.state.position, head.rotation() * axis::up);
    arm.state.range = glm::distance(target, arm.state.position);
}

void DesktopHeadset::handle_held(Arm& arm) const {
    if (input::wheel() != 0) {
        arm.extension =
            std::clamp(arm.extension + input::wheel() * extension_per_notch, shortest_extension, longest_extension);
    }
    // About the room's axis that is nearest the viewer's, so that a thing can be put straight on a shelf.
    const Quat facing = euler(0, std::round(euler_angles(head.rotation()).y / 90) * 90, 0);
    // A head turned by 50 degrees gives a `facing` of 90, one turned by 40 gives 0. The twist is
    // multiplied from the left, so it turns the hand about that axis and not about the hand's own.
    for (const Twist& twist : twists) {
        if (input::down(twist.key))
            arm.state.rotation = angle_axis(twist.degrees, facing * twist.axis) * arm.state.rotation;
    }
}

bool DesktopHeadset::down(Button button) const {
    switch (button) {
        case Button::PrimaryTrigger:
            return input::down(MouseButton::Left) || gamepad::down(gamepad::Button::RightTrigger);
        case Button::SecondaryTrigger: return gamepad::down(gamepad::Button::LeftTrigger);
        case Button::B: return gamepad::down(gamepad::Button::B);
    }
    return false;
}

Vec2 DesktopHeadset::thumbstick(Hand hand) const {
    if (hand == Hand::Left) return gamepad::stick(gamepad::Stick::Left);

    // Shift still counts in the frame of its release and an arrow in the frame of its press, so
    // that a quick tap is not lost. Opposite arrows cancel out, and a key adds to the stick, so
    // the sum can exceed 1.
    const auto pushed = [](Key key) {
        return (input::held(Key::Shift) || input::up(Key::Shift)) && (input::held(key) || input::down(key)) ? 1.0f
                                                                                                            : 0.0f;
    };
    return gamepad::stick(gamepad::Stick::Right) +
           Vec2(pushed(Key::Right) - pushed(Key::Left), pushed(Key::Up) - pushed(Key::Down));
}

void DesktopHeadset::set_vibration(float frequency, float amplitude) {
    vibration_ = controller_ == Controller::None ? 0 : amplitude;
    // `frequency` divides the amplitude between the two arguments: 0.25 with an amplitude of 0.8
    // gives 0.6 and 0.2.
    if (controller_ != Controller::None) gamepad::rumble(amplitude * (1 - frequency), amplitude * frequency);
}

void DesktopHeadset::check_system_keys() {
    // While the confirmation stands, Tab is ignored. Alt is excluded below because Alt+Tab
    // switches windows.
    if (quit_confirmation_) {
        if (input::down(Key::Return)) host::quit();
        if (input::down(Key::Escape)) close(quit_confirmation_);
    } else if (input::down(Key::Tab) && !input::held(Key::Alt)) {
        is_mounted() ? void(unmounted_notice_ = &content::show_unmounted_notice()) : close(unmounted_notice_);
    }
}

void DesktopHeadset::show_quit_confirmation() {
    // A second notice would overwrite the handle to the first, which could then no longer be
    // closed.
    if (!quit_confirmation_) quit_confirmation_ = &content::show_quit_confirmation();
}

}  // namespace pellora
