#include "engine/base/time.h"

#include <atomic>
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
    /// Where the calendar time comes from; without one it is `utc_at_start` plus `elapsed`.
    std::function<std::int64_t()> calendar;
    std::int64_t utc_at_start = system_utc_milliseconds();
    /// By `set_utc_milliseconds`.
    std::int64_t moved = 0;
    /// Workers read it too.
    std::atomic<std::int64_t> utc = utc_at_start;

    std::int64_t steady() const { return utc_at_start + duration_cast<milliseconds>(elapsed).count() + moved; }
    std::int64_t read_utc() const { return calendar ? calendar() + moved : steady(); }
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
    return singleton<Clock>().utc;
}

std::int64_t steady_utc_milliseconds() {
    return singleton<Clock>().steady();
}

void advance(double seconds) {
    Clock& clock = singleton<Clock>();
    clock.elapsed += microseconds(std::llround(seconds * 1e6));
    clock.delta = static_cast<float>(seconds);
    ++clock.frame;
    clock.utc = clock.read_utc();
}

void set_utc_milliseconds(std::int64_t since_1970) {
    Clock& clock = singleton<Clock>();
    clock.moved += since_1970 - clock.utc;
    clock.utc = since_1970;
}

std::int64_t system_utc_milliseconds() {
    return duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void follow(std::function<std::int64_t()> clock_to_follow) {
    Clock& clock = singleton<Clock>();
    clock.calendar = std::move(clock_to_follow);
    clock.moved = 0;
    clock.utc = clock.read_utc();
}

}  // namespace engine::time
