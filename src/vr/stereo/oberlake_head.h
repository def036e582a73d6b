#pragma once

#include "core/prelude.h"

namespace pellora {

/// Turns the rig's head after a tracker, once in a frame, while the gyroscope is on.
class OberlakeHead final : public Component {
public:
    /// The object that a tracker turns.
    Handle<SceneObject> target;
    /// Turns in `update` rather than in `late_update`.
    bool updateEarly = false;

    /// Where the head looks in this frame.
    Ray Gaze();

protected:
    void update() override;
    void late_update() override { UpdateHead(); }

private:
    void UpdateHead();

    std::int64_t updated_frame_ = -1;
};

}  // namespace pellora
