#pragma once

#include "core/core.h"
#include "model/data_manager.h"
#include "model/record_kinds.h"
#include "support/test_player.h"

namespace pellora {

/// A project in the store of a player that shows no screen.
class LoadedProject : public TestPlayer {
public:
    explicit LoadedProject(const TestProject& project = {}, PlayerOptions options = {})
        : TestPlayer(project, without_launch(std::move(options))) {
        Core::get_instance();
        EXPECT_TRUE(load(project.bundle.dump()));
    }

    static DataManager& store() { return DataManager::get_instance(); }
    static bool load(std::string text) { return store().init_customizes_with_bundle(std::move(text)); }

private:
    static PlayerOptions without_launch(PlayerOptions options) {
        options.launch = false;
        return options;
    }
};

/// Of a list of owners or handles; "-" for an empty slot.
std::vector<std::string> ids(const auto& records) {
    std::vector<std::string> all;
    for (const auto& record : records) all.push_back(record ? record->_id : "-");
    return all;
}

}  // namespace pellora
