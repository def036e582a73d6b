#pragma once

#include <cstdint>
#include <functional>

/// The frame clock. It stands still within a frame; tests step it by hand. Main thread only, but for
/// `utc_milliseconds` and `steady_utc_milliseconds`, which any thread may read.
namespace engine::time {

/// Seconds since the engine started.
double now();
/// Seconds from the previous frame to this one.
float delta();
std::int64_t frame();
/// The calendar time of this frame, since 1970.
std::int64_t utc_milliseconds();
/// The calendar time at start-up carried on by the frames since, in milliseconds since 1970. Unlike
/// `utc_milliseconds` it never jumps when the system's clock is set or the machine wakes, so that durations and
/// timeouts measured with it hold; `set_utc_milliseconds` moves both.
std::int64_t steady_utc_milliseconds();

/// Begins the next frame. Called by the frame loop.
void advance(double seconds);
/// Moves the calendar time, which otherwise starts as the system's.
void set_utc_milliseconds(std::int64_t milliseconds);

/// The system's calendar time, in milliseconds since 1970, read now.
std::int64_t system_utc_milliseconds();
/// From now on the calendar time is read from `clock` as each frame begins, so that it keeps to a clock that is set
/// or that went on while the machine slept. The running program's frame loop follows the system's clock; otherwise,
/// as in tests that step their frames, it is the start-up time plus the frames since.
void follow(std::function<std::int64_t()> clock = system_utc_milliseconds);

}  // namespace engine::time
