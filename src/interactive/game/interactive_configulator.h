#pragma once

#include "core/prelude.h"

namespace pellora {

class FaceScoringManager;
class FaceSpawnManager;

/// The switches of one shelf game, which the configurator hands to the game's manager.
struct GameOptions {
    /// Products show a balloon with their rotation.
    bool enable_debug = false;
    /// Products are tinted by their verdict.
    bool enable_color_feedback = true;
    /// The hands are tinted while a product is held.
    bool enable_color_feedback_hand = false;
    bool enable_field = true;
    /// The win is celebrated.
    bool enable_clear_effect = true;
    /// Products show the hint and progress of their training step.
    bool enable_per_dynamic_status = true;
    bool enable_per_dynamic_hint = true;
    /// "baker" selects the skewer training.
    std::string interactive_system_name;
};

/// Turns the model on whose root it sits into a shelf game, by the tags in the names of the root's children.
class InteractiveConfigulator final : public Component, public GameOptions {
public:
    /// Gives `child` the role that its name asks for.
    void apply_configuration(SceneObject& child);

    /// When off, the two controller models are hidden.
    bool render_controller = true;
    Handle<SceneObject> controller_left, controller_right;
    Handle<FaceScoringManager> face_scoring_manager;
    Handle<FaceSpawnManager> face_spawn_manager;

protected:
    void start() override;
};

}  // namespace pellora
