#pragma once

#include <array>

#include "engine/input/simulated_head.h"
#include "engine/physics/collider.h"
#include "vr/headset/headset_runtime.h"

namespace pellora {

/// A headset played on a desktop. The head is a `SimulatedHead`; the rest is
///
///     pointing      the mouse, in either half of the window
///     trigger       left button         a game controller's right trigger
///     thumbsticks   Shift + arrows      its sticks
///     grips         G or middle, F      its shoulder buttons
///     what is held  wheel: nearer and farther;  Q, E: turn;  Z, X: tilt;  R: turn over
///     off and on    Tab
class DesktopHeadset final : public HeadsetRuntime {
public:
    /// With the controllers that the platform's headset comes with, unless the settings have them put away.
    DesktopHeadset();

    SimulatedHead head;

    void track(const Camera& camera) override;
    Quat head_rotation() const override { return head.rotation(); }
    HandState hand(Hand hand) const override { return arms_[static_cast<int>(hand)].state; }

    Controller active_controller() const override { return controller_; }
    bool is_connected(Controller controller) const override;
    bool down(Button button) const override;
    Vec2 thumbstick(Hand hand) const override;
    void set_vibration(float frequency, float amplitude) override;
    /// What the controller was last told.
    float vibration() const { return vibration_; }

    bool is_mounted() const override { return !unmounted_notice_; }
    bool has_focus() const override { return !quit_confirmation_; }
    void show_quit_confirmation() override;

private:
    struct Arm {
        HandState state;
        /// How far along the mouse's ray the hand is while it grips.
        float extension = 0;
    };

    /// In the tracking space.
    Ray mouse_ray(const Camera& camera) const;
    void move_arm(Hand hand, const Ray& ray, const std::vector<RaycastHit>& hits);
    void handle_held(Arm& arm) const;
    void check_system_keys();

    Controller controller_ = Controller::None;
    std::array<Arm, 2> arms_;
    float vibration_ = 0;
    Handle<SceneObject> unmounted_notice_, quit_confirmation_;
};

}  // namespace pellora
