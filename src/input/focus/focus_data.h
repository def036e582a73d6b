#pragma once

#include "core/prelude.h"

namespace pellora {

/// One thing that can be selected: a collider, and a level that fills while a gaze rests on it and drains when the
/// gaze has left. The level is computed from the clock, so it does not depend on the frame rate.
class FocusData final : public Object {
public:
    using Action = std::function<void(FocusData&)>;

    /// Any action may be empty. `speed` is the seconds that a fill takes.
    FocusData(Collider* collider, std::function<void()> on_filled_action, Action on_filling_action,
              Action on_defilling_action, Action on_focus_action, Action on_defocus_action, float speed, bool refocus,
              bool continuous);

    /// After firing it can fill again once the gaze has left.
    bool refocus;
    /// It fires again and again while gazed at, and never drains.
    bool continuous;
    /// Whether a ray met the collider in this step.
    bool hitted = false;
    /// False when that ray was a controller's, which selects by pressing only.
    bool fillable = true;
    Vec3 hit_position{1};
    Handle<Collider> collider;

    /// Follows `hitted`. A record that a ray meets from its first step on has not been looked at: its level starts to
    /// fill only once the ray has been off it.
    void update_active();
    void set_active(bool active);
    bool is_active() const { return active_; }

    /// From 0 to 1.
    float current_filling() const { return filling_; }
    bool is_filled() const { return filling_ >= max; }
    bool is_unfilled() const { return filling_ <= min; }
    /// Both do nothing in the flat view without a gyroscope.
    void increase();
    void decrease();
    void reset_filling() { filling_ = 0; }

    void do_on_filled_action();
    void do_on_focus_action();
    void do_on_defocus_action();
    /// Fires when a pointer rests on it, and says whether one did.
    bool on_press_for_active();
    /// The editor's press: fires a row of the property sheet, or opens the sheet on the object's record.
    bool on_pick_for_active();
    bool do_on_pick_action();

    std::string debug_print() const;

private:
    static constexpr float min = 0, max = 1;

    /// The part of a whole fill that has passed since `stamp`.
    float progress_since(int stamp) const;

    bool active_ = false;
    /// Whether a step has found no ray on it.
    bool been_off_ = false;
    float filling_ = 0, filling_start_ = 0;
    float speed_;
    int activate_time_ = 0, deactivate_time_ = 0;
    std::function<void()> on_filled_action_;
    Action on_filling_action_, on_defilling_action_, on_focus_action_, on_defocus_action_;
};

}  // namespace pellora
