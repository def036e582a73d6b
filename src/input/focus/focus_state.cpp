/*
 * Steps a button through idle, increase, pressed and decrease. Each execute returns the next state
 * or null to stay, and constructing an increase or decrease state calls the focus or defocus
 * action, so these states must be created only on a real transition.
 */
#include "input/focus/focus_state.h"

#include "input/focus/focus_data.h"

namespace pellora {

std::shared_ptr<FocusState> FocusStateIdle::execute(FocusData& focus) {
    return focus.is_active() ? std::make_shared<FocusStateIncrease>(focus) : nullptr;
}

FocusStateIncrease::FocusStateIncrease(FocusData& focus) {
    focus.do_on_focus_action();
}

std::shared_ptr<FocusState> FocusStateIncrease::execute(FocusData& focus) {
    if (!focus.is_active()) return std::make_shared<FocusStateDecrease>(focus);

    focus.increase();
    if (!focus.is_filled()) return nullptr;
    // Moving on to the pressed state in the same step keeps a full level from firing again in the
    // next one.
    focus.do_on_filled_action();
    return std::make_shared<FocusStatePressed>();
}

FocusStateDecrease::FocusStateDecrease(FocusData& focus) {
    focus.do_on_defocus_action();
}

std::shared_ptr<FocusState> FocusStateDecrease::execute(FocusData& focus) {
    if (focus.is_active()) return std::make_shared<FocusStateIncrease>(focus);

    focus.decrease();
    return focus.is_unfilled() ? std::make_shared<FocusStateIdle>() : nullptr;
}

std::shared_ptr<FocusState> FocusStatePressed::execute(FocusData& focus) {
    // A continuous button begins a new round, gazed at or not. Without continuous or refocus, the
    // button stays pressed for good.
    if (focus.continuous) return std::make_shared<FocusStateIncrease>(focus);
    return focus.refocus && !focus.is_active() ? std::make_shared<FocusStateDecrease>(focus) : nullptr;
}

}  // namespace pellora
