#pragma once

#include <map>

#include "core/prelude.h"

namespace pellora {

/// Navigation between scenes by name, with a history.
class Router {
public:
    static Router& get_instance() { return singleton<Router>(); }

    /// Every name navigated to, the latest last.
    std::vector<std::string> histories;

    /// Loads the scene at the start of the next frame, or runs the name's special route at once.
    void nagivate(std::string scene_name);
    /// Does nothing when there is nowhere to go back to.
    void back();
    void set_special_route(const std::string& scene_name, std::function<void()> action);

private:
    std::map<std::string, std::function<void()>> special_routes_;
};

}  // namespace pellora
