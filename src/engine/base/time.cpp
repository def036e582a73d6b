#include "engine/base/time.h"

#include <chrono>
#include <cmath>

#include "engine/base/singleton.h"

namespace engine::time {
namespace {

using std::chrono::microseconds, std::chrono::milliseconds, std::chrono::duration_cast;

/// Counts whole microseconds, so that stepped frames add up exactly.
struct Clock {
    microseconds elapsed{0};
    float delta = 0;
    std::int64_t frame = 0;
    milliseconds utc_at_start = duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch());
};

}  // namespace

double now() {
    return std::chrono::duration<double>(singleton<Clock>().elapsed).count();
}

float delta() {
    return singleton<Clock>().delta;
}

std::int64_t frame() {
    return singleton<Clock>().frame;
}

std::int64_t utc_milliseconds() {
    const Clock& clock = singleton<Clock>();
    return (clock.utc_at_start + duration_cast<milliseconds>(clock.elapsed)).count();
}

void advance(double seconds) {
    Clock& clock = singleton<Clock>();
    clock.elapsed += microseconds(std::llround(seconds * 1e6));
    clock.delta = static_cast<float>(seconds);
    ++clock.frame;
}

void set_utc_milliseconds(std::int64_t since_1970) {
    singleton<Clock>().utc_at_start += milliseconds(since_1970 - utc_milliseconds());
}

}  // namespace engine::time
