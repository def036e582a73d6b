/*
 * Sets the stage, frame and time a suspended routine waits for, and tests whether all three are
 * met.
 */
#include "engine/scene/routine.h"

#include "engine/base/time.h"
#include "engine/scene/world.h"

namespace engine {

bool Routine::is_due(Stage stage) const {
    const Wait& wait = coroutine_.promise().wait;
    return wait.stage == stage && time::frame() >= wait.frame && time::now() >= wait.time;
}

Routine::Wait next_frame() {
    return {.frame = time::frame() + 1};
}

Routine::Wait wait_seconds(float seconds) {
    constexpr double float_slack = 1e-5;
    return {.frame = time::frame() + 1, .time = time::now() + seconds - float_slack};
}

Routine::Wait end_of_frame() {
    // The extra frame keeps a loop that awaits this from being due twice in one frame ending.
    return {.stage = Routine::Stage::EndOfFrame, .frame = time::frame() + (World::get().is_ending_frame() ? 1 : 0)};
}

}  // namespace engine
