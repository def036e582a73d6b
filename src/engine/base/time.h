#pragma once

#include <cstdint>

/// The frame clock. It stands still within a frame; tests step it by hand.
namespace engine::time {

/// Seconds since the engine started.
double now();
/// Seconds from the previous frame to this one.
float delta();
std::int64_t frame();
/// The calendar time of this frame, since 1970.
std::int64_t utc_milliseconds();

/// Begins the next frame. Called by the frame loop.
void advance(double seconds);
/// Moves the calendar time, which otherwise starts as the system's.
void set_utc_milliseconds(std::int64_t milliseconds);

}  // namespace engine::time
