#pragma once

#include "core/prelude.h"

namespace pellora {

/// What the viewer pressed in this step of selection. It also turns thumbsticks and the back key into named events.
class InputState {
public:
    static InputState& get_instance() { return singleton<InputState>(); }
    InputState();

    bool primary_pressed = false, secondary_pressed = false;

    /// Reads the input. A press shows in the first step of its frame only.
    void solve();

    bool on_trigger_pressed() const;
    bool on_trigger_pressed_secondary() const;

private:
    void check_controller();
    void check_back_button();

    std::int64_t solved_frame_ = -1;
    std::string input_last_;
};

}  // namespace pellora
