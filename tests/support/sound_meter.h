#pragma once

#include "support/test_engine.h"

namespace pellora {

/// Listens to the mix of a running test engine.
class SoundMeter {
public:
    /// The amplitude of a sine as loud as each channel: a tone of gain 0.4 reads 0.4.
    struct Levels {
        float left = 0, right = 0;

        float loudest() const { return std::max(left, right); }
        bool is_silent() const { return loudest() < 0.005f; }
    };

    explicit SoundMeter(TestEngine& engine);

    /// Runs the engine for that long, and measures all that was heard, or only a tone of one frequency.
    Levels listen(std::chrono::milliseconds duration = 100ms);
    Levels listen_for(float hertz, std::chrono::milliseconds duration = 100ms);

private:
    void record(std::chrono::milliseconds duration);

    TestEngine& engine_;
    std::vector<Vec2> samples_;
};

}  // namespace pellora
