/*
 * Turns the hit flag set by raycasting into an active state and a fill level. Each change of the
 * active state records the level and the time, and later steps compute the level from those two
 * instead of adding small amounts. The focus states drive filling and draining, while a press
 * fires the same filled action directly, whatever the level.
 */
#include "input/focus/focus_data.h"

#include "core/binding/instance_holder.h"
#include "core/core.h"
#include "core/utils/time_utils.h"
#include "editor/sheet/canvas_property.h"
#include "editor/sheet/property_manager.h"
#include "engine/physics/collider.h"
#include "model/records/base.h"

namespace pellora {
namespace {

bool is_gaze_filling_on() {
    const Core& core = Core::get_instance();
    return core.dual_view || core.gyro;
}

}  // namespace

FocusData::FocusData(Collider* collider, std::function<void()> on_filled_action, Action on_filling_action,
                     Action on_defilling_action, Action on_focus_action, Action on_defocus_action, float speed,
                     bool refocus, bool continuous)
    : refocus(refocus),
      continuous(continuous),
      collider(collider),
      speed_(speed),
      on_filled_action_(std::move(on_filled_action)),
      on_filling_action_(std::move(on_filling_action)),
      on_defilling_action_(std::move(on_defilling_action)),
      on_focus_action_(std::move(on_focus_action)),
      on_defocus_action_(std::move(on_defocus_action)) {}

void FocusData::update_active() {
    if (!hitted) been_off_ = true;
    // Acting on changes alone keeps the time stamp at the start of a stay; stamping in each step
    // would hold the elapsed time near zero.
    if (active_ != hitted) set_active(hitted);
}

void FocusData::set_active(bool active) {
    active_ = active;
    if (!fillable) return;
    // Remembers the level at the turn, so a gaze that leaves at 0.6 drains from 0.6, and one that
    // returns at 0.3 fills on from 0.3.
    filling_start_ = filling_;
    (active ? activate_time_ : deactivate_time_) = TimeUtils::now_in_milliseconds();
}

float FocusData::progress_since(int stamp) const {
    // A speed of zero or less counts as an instant fill and keeps the division below from failing.
    if (speed_ <= 0) return max;
    // With a speed of 2, 500 ms make 0.5 / 2 = 0.25 of a fill.
    return static_cast<float>(TimeUtils::elapsed_in_milliseconds(stamp)) / 1000 / speed_;
}

void FocusData::increase() {
    if (!is_gaze_filling_on()) return;
    // Drops what a gaze had filled before, since a controller's ray must not complete it.
    if (!fillable) return reset_filling();
    if (!been_off_) return;

    const float level = filling_start_ + progress_since(activate_time_);
    filling_ = std::min(level, max);
    if (level <= max && on_filling_action_) on_filling_action_(*this);
}

void FocusData::decrease() {
    if (!is_gaze_filling_on() || !fillable || continuous) return;

    // Left at 0.6 with a speed of 2, the level is 0.1 after one second and stays at 0 from 1.2
    // seconds on.
    filling_ = std::max(filling_start_ - progress_since(deactivate_time_), min);
    if (on_defilling_action_) on_defilling_action_(*this);
}

void FocusData::do_on_filled_action() {
    if (!on_filled_action_) return;
    if (continuous) {
        // The reset must come first, because set_active takes the current level as the new
        // starting point. The action runs last and so finds the next round already begun.
        reset_filling();
        set_active(true);
    }
    on_filled_action_();
}

void FocusData::do_on_focus_action() {
    if (on_focus_action_) on_focus_action_(*this);
}

void FocusData::do_on_defocus_action() {
    if (on_defocus_action_) on_defocus_action_(*this);
}

bool FocusData::on_press_for_active() {
    if (!active_) return false;
    do_on_filled_action();
    return true;
}

bool FocusData::on_pick_for_active() {
    return active_ && do_on_pick_action();
}

bool FocusData::do_on_pick_action() {
    canvas_property::debug_log("do_on_pick_action");
    if (!collider) return false;

    // A row of the property sheet wins over a record: it fires its own action, and the holder is
    // not looked at.
    if (collider->object().get<PropertyManagerInstance>()) {
        do_on_filled_action();
        return true;
    }
    auto* holder = collider->object().get<InstanceHolder>();
    if (!holder || !holder->instance.as<PelloraBase>()) return false;
    PropertyManager::get_instance().open(holder, "edit");
    return true;
}

std::string FocusData::debug_print() const {
    return concat("Hit:", hitted, " ", Value(hit_position).to_text(), " Active: ", active_, " Fill: ", filling_,
                  " continuous: ", continuous);
}

}  // namespace pellora
