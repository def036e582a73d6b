/*
 * Records each requested scene name, then runs the name's special route or loads the scene. Going
 * back removes the current name and the one before it, then navigates to the latter, which records
 * it again: A, B, C becomes A, B.
 */
#include "core/events/router.h"

#include "engine/scene/scenes.h"

namespace pellora {

void Router::nagivate(std::string scene_name) {
    log::debug("navigate :", scene_name);
    histories.push_back(scene_name);
    if (const auto route = special_routes_.find(scene_name); route != special_routes_.end()) return route->second();
    scenes::load(std::move(scene_name));
}

void Router::back() {
    // A special route that led to this scene would only lead here again.
    if (histories.size() > 2 && special_routes_.contains(histories.end()[-2])) histories.erase(histories.end() - 2);
    if (histories.size() < 2) return;
    histories.pop_back();
    std::string previous = std::move(histories.back());
    histories.pop_back();
    nagivate(std::move(previous));
}

void Router::set_special_route(const std::string& scene_name, std::function<void()> action) {
    special_routes_[scene_name] = std::move(action);
}

}  // namespace pellora
