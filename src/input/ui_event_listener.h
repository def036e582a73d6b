#pragma once

#include "core/prelude.h"

namespace pellora {

/// Turns the use of a control into the named event of its object's name, with the object as data. It raises that
/// name + "_start" when it starts. Whoever builds the control binds these handlers to it.
class UIEventListener final : public Component {
public:
    void on_click() { raise(""); }
    void on_toggle() { raise(""); }
    /// When editing ends.
    void on_inputfield() { raise(""); }
    void on_inputfield_value_change() { raise("_value_change"); }

protected:
    void start() override { raise("_start"); }

private:
    void raise(std::string_view suffix);
};

}  // namespace pellora
