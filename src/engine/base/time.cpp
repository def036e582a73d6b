#include "engine/base/time.h"

#include <atomic>
#include <chrono>
#include <cmath>

#include "engine/base/singleton.h"

namespace engine::time {
namespace {

using std::chrono::microseconds, std::chrono::milliseconds, std::chrono::duration_cast;

/// The two calendar times of this frame, which any thread may read. Each is made whole on the main thread and stored
/// at once, so a reader never sees a sum of fields written in different frames. They outlive the engine's clock, which
/// only the main thread may reach.
struct Calendar {
    std::atomic<std::int64_t> utc = system_utc_milliseconds();
    std::atomic<std::int64_t> steady_utc = utc.load();
};

Calendar& calendar_times() {
    static Calendar times;
    return times;
}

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

    Clock() { publish(utc_at_start); }
    /// What the next engine's clock begins with.
    ~Clock() { calendar_times().utc = calendar_times().steady_utc = system_utc_milliseconds(); }

    std::int64_t steady() const { return utc_at_start + duration_cast<milliseconds>(elapsed).count() + moved; }
    std::int64_t read_utc() const { return calendar ? calendar() + moved : steady(); }
    void publish(std::int64_t utc) const {
        calendar_times().steady_utc = steady();
        calendar_times().utc = utc;
    }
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
    return calendar_times().utc;
}

std::int64_t steady_utc_milliseconds() {
    return calendar_times().steady_utc;
}

void advance(double seconds) {
    Clock& clock = singleton<Clock>();
    clock.elapsed += microseconds(std::llround(seconds * 1e6));
    clock.delta = static_cast<float>(seconds);
    ++clock.frame;
    clock.publish(clock.read_utc());
}

void set_utc_milliseconds(std::int64_t since_1970) {
    Clock& clock = singleton<Clock>();
    clock.moved += since_1970 - calendar_times().utc;
    clock.publish(since_1970);
}

std::int64_t system_utc_milliseconds() {
    return duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void follow(std::function<std::int64_t()> clock_to_follow) {
    Clock& clock = singleton<Clock>();
    clock.calendar = std::move(clock_to_follow);
    clock.moved = 0;
    clock.publish(clock.read_utc());
}

}  // namespace engine::time
