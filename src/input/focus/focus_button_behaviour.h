#pragma once

#include "core/prelude.h"
#include "input/focus/focus_data.h"

namespace pellora {

class FocusBehaviour;
class FocusDataManager;
class FocusState;

/// Makes its object selectable by gaze, touch or controller. Set it up in the frame in which it is added.
///
/// An object whose name begins with "on_" raises the named event of that name when it fires, and that name +
/// "_focus" and "_defocus" when focus begins and ends.
class FocusButtonBehaviour : public Component {
public:
    /// Both are given the button's object.
    using PressAction = std::function<void(SceneObject&)>;
    using FocusAction = std::function<void(SceneObject&, FocusData&)>;

    /// Gets the message "OnFocus" in every frame and "OnPressed" on firing, both with the `FocusData`.
    Handle<SceneObject> receiver;
    PressAction on_pressed_action;
    /// For every step of filling, and of draining.
    FocusAction on_active_action, on_inactive_action;
    FocusAction on_focus_action, on_defocus_action;

    /// Seconds to fill.
    float speed = 2;
    /// Of the sphere that an object without a collider gets, in its own units.
    float radius = 100;
    bool enable_debug = false;
    bool refocus = false;
    bool continuous = false;

    /// Sizes the sphere from the object's rectangle.
    bool adjust_collider = false;
    /// Adds a box of the size of the object's rectangle instead.
    bool use_box_collider = false;
    /// Adds none; see `add_collider`.
    bool disable_collider = false;
    /// Keeps the box at the size of the rectangle as that changes.
    bool adjust_collider_with_content_size_fitter = false;

    bool enable_scale_on_focus = false;
    float scale_on_focus = 1.1f, scale_on_defocus = 1;

    /// Lets a press on one more collider fire the button. Gaze does not fill such a one.
    void add_collider(Collider& collider);

    /// The main record; null until the button has started.
    FocusData* focus() const { return focus_.get(); }

    void on_pressed();

protected:
    virtual void init();
    virtual void update_state();

    void start() override { init(); }
    void update() override { update_collider(); }
    void late_update() override;
    void draw_gui() override;
    void live_changed(bool live) override { end_pulse(); }
    void dispose() override;

private:
    Collider* init_collider();
    void update_collider();
    void update_view();
    std::shared_ptr<FocusData> register_focus(Collider* collider);

    void on_focus(FocusData& focus);
    void on_defocus(FocusData& focus);
    void raise_own_event(SceneObject& source) const;
    Routine pulse_controller();
    void end_pulse();

    std::shared_ptr<FocusState> state_;
    std::shared_ptr<FocusData> focus_;
    std::vector<std::shared_ptr<FocusData>> focuses_;
    Handle<FocusDataManager> focus_data_manager_;
    bool pulsing_ = false;
};

/// A button that hides, and stands still, while the gaze rests on something else.
class FocusButtonDependOnOtherBehaviour final : public FocusButtonBehaviour {
public:
    Handle<FocusBehaviour> focus_behaviour;

protected:
    void init() override;
    void update_state() override;

private:
    std::vector<Handle<SceneObject>> children_;
    Handle<Text> text_;
};

}  // namespace pellora
