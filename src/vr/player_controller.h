#pragma once

#include "core/prelude.h"

namespace pellora {

/// Pushes the body of its object forward while W is held on a PC, and limits its speed.
class PlayerController final : public Component {
public:
    /// In metres per second.
    float MaxSpeed = 4;
    /// In newtons.
    float DragForce = 25;

protected:
    void update() override;
    void late_update() override;
};

}  // namespace pellora
