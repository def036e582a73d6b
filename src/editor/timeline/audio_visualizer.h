#pragma once

#include "core/prelude.h"
#include "engine/audio/microphone.h"

namespace pellora {

/// Draws the microphone's latest samples as bars, mirrored about the middle of its object.
class audio_visualizer final : public Component {
public:
    std::weak_ptr<Microphone> microphone;

protected:
    void start() override;
    void update() override;

private:
    /// For each sample, the bar to the right and the one to the left.
    std::vector<Handle<SceneObject>> bars_;
};

}  // namespace pellora
