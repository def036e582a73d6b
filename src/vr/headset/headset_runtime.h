#pragma once

#include "core/prelude.h"
#include "engine/render/camera.h"

namespace pellora {

/// A headset with its controllers: standalone, on a PC, or a phone with a runtime of its own. Poses are in the
/// tracking space, whose origin is where the eyes began.
class HeadsetRuntime {
public:
    /// The desktop form, for the platform that the settings name.
    static HeadsetRuntime& get_instance();

    /// In metres to either side of the middle of the head.
    static constexpr float eye_offset = 0.03f;

    /// The standalone headsets' controllers.
    enum class Controller { None, RightRemote, LeftRemote, RightTouch, LeftTouch };
    enum class Hand { Left, Right };
    enum class Button {
        /// The right hand's trigger; the click of a phone's controller.
        PrimaryTrigger,
        SecondaryTrigger,
        B,
    };
    struct HandState {
        Vec3 position;
        Quat rotation;
        /// How far ahead lies what it points at.
        float range = 1;
        bool gripping = false;
    };

    virtual ~HeadsetRuntime() = default;

    /// Reads this frame's poses. `camera` is the one between the eyes.
    virtual void track(const Camera& camera) = 0;
    virtual Quat head_rotation() const = 0;
    virtual HandState hand(Hand hand) const = 0;

    virtual Controller active_controller() const = 0;
    virtual bool is_connected(Controller controller) const = 0;
    bool has_touch_controller() const {
        return is_connected(Controller::RightTouch) || is_connected(Controller::LeftTouch);
    }
    /// Whether it went down in this frame.
    virtual bool down(Button button) const = 0;
    /// -1..1 to the right and upwards.
    virtual Vec2 thumbstick(Hand hand) const = 0;
    /// Of the right controller, both 0..1, until the next call.
    virtual void set_vibration(float frequency, float amplitude) = 0;

    /// Whether it is on the viewer's head.
    virtual bool is_mounted() const = 0;
    /// False while the runtime shows something of its own.
    virtual bool has_focus() const = 0;
    /// Asks the viewer whether to quit, and does so on a yes.
    virtual void show_quit_confirmation() = 0;
};

}  // namespace pellora
