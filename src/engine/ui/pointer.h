#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

struct PointerEvent {
    /// In screen pixels.
    Vec2 position;
    /// Where the pointer meets the canvas, in the world.
    Vec3 point;
    Vec3 press_point;
    float scroll = 0;
};

/// Inherited by components that react to the pointer. An event goes to the nearest object at or above the graphic
/// under the pointer that has a live handler which `wants` that kind.
class PointerHandler {
public:
    enum class Kind { Press, Drag, Scroll };

    virtual bool wants(Kind kind) const { return kind == Kind::Press; }
    virtual void pointer_entered(const PointerEvent& event) {}
    virtual void pointer_exited(const PointerEvent& event) {}
    virtual void pointer_pressed(const PointerEvent& event) {}
    virtual void pointer_released(const PointerEvent& event) {}
    /// Released over what was pressed, without having dragged something.
    virtual void pointer_clicked(const PointerEvent& event) {}
    virtual void pointer_dragged(const PointerEvent& event) {}
    virtual void pointer_scrolled(const PointerEvent& event) {}

protected:
    ~PointerHandler() = default;
};

/// A scene's own source of selections; the event system runs it each frame beside the mouse, before `update`.
class InputModule : public Component {
public:
    virtual bool should_activate() { return is_live(); }
    virtual void process() = 0;
    virtual void deactivate() {}
};

/// The event system: always there, it routes the mouse to the canvases.
namespace pointer {

/// Whether the mouse is over a screen canvas's graphic, or holds a press that began on one or drags a control.
/// The scene behind should then leave it alone.
bool is_over_ui();
/// Tells the handlers on `object` that some other pointer, such as a gaze, has entered or left it.
void send_enter(SceneObject& object, const PointerEvent& event = {});
void send_exit(SceneObject& object, const PointerEvent& event = {});

/// For the frame loop.
void process();

}  // namespace pointer
}  // namespace engine
