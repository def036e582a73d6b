/*
 * Keeps the clean-up actions as a stack and empties it from the top.
 */
#include "engine/base/singleton.h"

#include <vector>

namespace engine {
namespace {

std::vector<std::function<void()>>& shutdown_actions() {
    static std::vector<std::function<void()>> actions;
    return actions;
}

}  // namespace

void at_shutdown(std::function<void()> action) {
    shutdown_actions().push_back(std::move(action));
}

void run_shutdown_actions() {
    auto& actions = shutdown_actions();
    while (!actions.empty()) {
        // Moved out and popped before it runs, because an action may register another, which then
        // runs next.
        const auto action = std::move(actions.back());
        actions.pop_back();
        action();
    }
}

}  // namespace engine
