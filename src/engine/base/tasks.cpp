/*
 * Runs jobs on a small pool of threads and collects actions for the main thread. Workers take jobs
 * in order from a shared queue; posted actions wait in a separate list, under a mutex of their
 * own, until `run_posted` takes them.
 */
#include "engine/base/tasks.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::tasks {
namespace {

using Job = std::function<void()>;
constexpr std::size_t worker_count = 4;

class Pool {
public:
    ~Pool() { stop(); }

    void add(Job job) {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        ++unfinished_;
        // Threads start only as work demands, up to the limit.
        if (!stopping_ && workers_.size() < std::min(worker_count, unfinished_))
            workers_.emplace_back(&Pool::work, this);
        changed_.notify_all();
    }

    // Must not be called from a job, which would wait for itself.
    void wait_until_idle() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return unfinished_ == 0; });
    }

    void stop() {
        set_stopping(true);
        // Joins the threads without holding the mutex, which they need to finish the queue.
        workers_.clear();
        set_stopping(false);
    }

private:
    void set_stopping(bool stopping) {
        const std::lock_guard lock(mutex_);
        stopping_ = stopping;
        changed_.notify_all();
    }

    void work() {
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            // Destroys the job and its captures before it counts as finished, and outside the
            // lock.
            std::exchange(job, nullptr)();
            lock.lock();
            --unfinished_;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::size_t unfinished_ = 0;
    bool stopping_ = false;
    std::vector<std::jthread> workers_;
};

// Declared before the pool and so destroyed after it: the last jobs may still post.
std::mutex posted_mutex;
std::vector<Job> posted;
Pool pool;

std::vector<Job> take_posted() {
    const std::lock_guard lock(posted_mutex);
    return std::exchange(posted, {});
}

}  // namespace

void post(std::function<void()> action) {
    const std::lock_guard lock(posted_mutex);
    posted.push_back(std::move(action));
}

void run(std::function<void()> work) {
    pool.add(std::move(work));
}

void run_posted() {
    // Takes the whole list first, so actions posted meanwhile wait for the next call.
    for (const Job& action : take_posted()) action();
}

void wait_until_idle() {
    pool.wait_until_idle();
}

void stop() {
    // The pool goes first, so that what its last jobs post is dropped too.
    pool.stop();
    take_posted();
}

}  // namespace engine::tasks
