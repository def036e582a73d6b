#pragma once

#include <map>

#include "interactive/game/interactive_configulator.h"

namespace pellora {

class FaceScore;
class InteractiveSystem;

/// Runs one shelf game: its products and boards, its counters and clock, its training scenario, and the win.
class FaceScoringManager final : public Component, public GameOptions {
public:
    explicit FaceScoringManager(GameOptions options = {}) : GameOptions(std::move(options)) {}

    /// Makes `product` a product of the game.
    void add_dynamic(SceneObject& product);
    /// Fills a display by the tags of its node's name, such as "profit_count_currencyJPY_colorauto_labelProfit".
    void apply_display_text(std::string_view node_name, Text& text) const;
    void init_timer();

    /// Their children are the products and the shelf boards.
    Handle<SceneObject> dynamic_root, stage_root;
    std::vector<Handle<SceneObject>> dynamics, stages;
    std::vector<Handle<FaceScore>> face_scores;
    /// The products that were destroyed while they were wrong; they stay so.
    int lost_wrong_count = 0;

    /// Silenced by the win.
    Handle<AudioSource> music;
    /// Null without a training scenario.
    std::shared_ptr<InteractiveSystem> interactive_system;

    /// What displays can show, by name. "remained", the products still wrong, is counted late in every frame.
    std::map<std::string, int, std::less<>> counts;
    std::map<std::string, std::string, std::less<>> infos;

    bool clear_effect_instantiated = false;
    /// A product has been held.
    bool started = false;
    int started_at = 0;
    int elasped_in_seconds = 0;
    float successperhour = 0;

protected:
    void start() override;
    void late_update() override;

private:
    void init_counts();
    void init_dynamics();
    void init_stages();
    void init_interactive_system();
    void check_score();
    void update_timer();
    void update_score();
    void show(std::string_view template_path, Vec3 position, Quat rotation);
};

}  // namespace pellora
