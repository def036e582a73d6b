#pragma once

#include <functional>

namespace engine {

/// Runs `action` when the engine shuts down, after the scene is gone; the latest runs first.
void at_shutdown(std::function<void()> action);
void run_shutdown_actions();

/// The one `T`, made on first use and destroyed when the engine shuts down, so that the next engine (a restart in
/// a test) begins afresh. `on_created` runs once the instance can be reached, and may itself ask for it.
/// Main thread only.
template <class T>
T& singleton(void (*on_created)(T&) = nullptr) {
    static T* instance = nullptr;
    if (!instance) {
        instance = new T();
        at_shutdown([] {
            delete instance;
            instance = nullptr;
        });
        if (on_created) on_created(*instance);
    }
    return *instance;
}

}  // namespace engine
