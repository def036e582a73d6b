#pragma once

#include "core/prelude.h"

namespace pellora {

/// Knows whether its object is the first thing in the middle of the view.
class FocusBehaviour final : public Component {
public:
    bool focus = true;

protected:
    void update() override;
};

/// Hides an aid to gazing, such as the crosshair, where nobody selects by gaze.
class FocusPlatformBehaviour final : public Component {
protected:
    void start() override;
};

}  // namespace pellora
