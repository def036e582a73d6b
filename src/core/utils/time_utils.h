#pragma once

/// The clock of all timings, on any thread: UTC milliseconds since the year 1, modulo 10^9. It stands still within a
/// frame, and it counts on from start-up, so a clock that is set or a machine that slept does not end every timeout at
/// once.
namespace pellora::TimeUtils {

int now_in_milliseconds();
/// Right across the clock's wrap, for up to 11 days.
int elapsed_in_milliseconds(int stamp);

}  // namespace pellora::TimeUtils
