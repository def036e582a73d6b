#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

/// Work that spans frames, written as a coroutine and run by `Component::start_routine`:
///
///     Routine Lamp::blink() {
///         switch_on();
///         co_await wait_seconds(0.1f);
///         switch_off();
///     }
///
/// Take parameters by value, and write it as a member function, not a capturing lambda: both must outlive the call.
class [[nodiscard]] Routine {
public:
    enum class Stage { Update, EndOfFrame };
    struct Wait {
        Stage stage = Stage::Update;
        std::int64_t frame = 0;
        double time = 0;
    };

    struct promise_type {
        Wait wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always await_transform(Wait next) { return wait = next, std::suspend_always{}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };

    Routine(Routine&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
    Routine& operator=(Routine&& other) noexcept { return std::swap(coroutine_, other.coroutine_), *this; }
    ~Routine() {
        if (coroutine_) coroutine_.destroy();
    }

    bool is_done() const { return coroutine_.done(); }
    bool is_due(Stage stage) const;
    void resume() { coroutine_.resume(); }

private:
    explicit Routine(std::coroutine_handle<promise_type> coroutine) : coroutine_(coroutine) {}

    std::coroutine_handle<promise_type> coroutine_;
};

/// Resumes in the next frame, after every `update`.
Routine::Wait next_frame();
Routine::Wait wait_seconds(float seconds);
/// Resumes after the cameras and the GUI have drawn: in this frame when that is still to come, else in the next.
Routine::Wait end_of_frame();

}  // namespace engine
