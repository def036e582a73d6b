#pragma once

#include <functional>
#include <memory>
#include <utility>

/// Workers do I/O and decoding and hand their results to the main thread, which alone touches application state.
namespace engine::tasks {

/// Runs `action` on the main thread at the start of the next frame; dropped when the engine shuts down first.
/// Any thread.
void post(std::function<void()> action);

/// Runs `work` on the worker pool. It must end by itself soon: a test's frame waits for it. What may wait on a peer
/// keeps a thread of its own and calls `post`.
void run(std::function<void()> work);

/// Runs `work` on the pool, then `done` with its result on the main thread. Guard `done` with `while_alive`.
template <class Work, class Done>
void run(Work work, Done done) {
    run([work = std::move(work), done = std::move(done)]() mutable {
        auto result = std::make_shared<decltype(work())>(work());
        post([done = std::move(done), result]() mutable { done(std::move(*result)); });
    });
}

// For the frame loop.
void run_posted();
void wait_until_idle();
/// Ends the workers after the jobs they have, and drops what was posted.
void stop();

}  // namespace engine::tasks
