#pragma once

#include "support/test_engine.h"
#include "support/test_project.h"

namespace pellora {

struct PlayerOptions {
    std::string platform = "cardboard-android";
    std::string motion_sensors = "system";
    /// Any other settings, as `--set` takes them.
    std::vector<std::pair<std::string, std::string>> settings;
    Size size{640, 360};
    /// False only prepares the package and the settings, for a test that calls into the application itself.
    bool launch = true;
};

/// The whole player on a test engine, started as `main` starts it. The constructor returns once the start-up screens
/// have passed and the first screen or scene is up.
class TestPlayer : public TestEngine {
public:
    explicit TestPlayer(const TestProject& project, PlayerOptions options = {});
    void restart() override;

    /// Runs until the scene's picture or first video frame and all of its markers are there.
    void settle();

    /// Of the active scene record; empty when there is none.
    std::string scene_label() const;
    /// The object of the active scene's marker with that id; null while it has none.
    SceneObject* marker(std::string_view id) const;
    /// Turns the view until the marker is in its middle.
    void look_at(std::string_view marker_id);
    void look_at(const SceneObject& target);
    /// Looks at the marker and clicks it.
    void click_marker(std::string_view marker_id);

private:
    void launch();

    PlayerOptions options_;
};

}  // namespace pellora
