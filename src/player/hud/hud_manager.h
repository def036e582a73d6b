#pragma once

#include "core/prelude.h"

namespace pellora {

class PelloraBase;

/// The game of a viewing: markers give their score once, and a time limit or a score goal ends it. Times are in
/// milliseconds.
class HudManager {
public:
    static HudManager& get_instance() { return singleton<HudManager>(); }

    /// Begins a game.
    void on_start();
    /// Clears the score and reads the rules from the branding settings.
    void reset();
    void on_update();
    void on_score(const PelloraBase& record);
    void on_hide() { show = false; }

    bool is_scored(const PelloraBase& record) const;
    bool is_dim_icon(const PelloraBase& record) const;
    bool is_dim_content(const PelloraBase& record) const;
    bool is_should_hidden(const PelloraBase& record) const;
    /// What the active scene's hotspots have still to give, as of now; 0 without a scene.
    int score_remained_in_scene() const;

    /// Fills placeholders such as "{{score_total}}" and "{{time_remained}}".
    std::string apply(std::string text) const;

    int score_total = 0;
    int time_elapsed = 0, time_remained = 0, time_limit = 0;
    bool use_time_limit = false, use_score_goal = false;
    int score_goal = 0;
    /// Whether the game has ended, and whether by reaching the goal.
    bool completed = false, success = false;
    bool show = false;
    /// "none", "dim_all", "dim_icon_only" or "remove".
    std::string scored_handling = "none";
    Color dim_color{0.5f, 0.5f, 0.5f};
    int start_time = -1;
    /// The hash of each marker that was pressed for its score, in order.
    std::vector<std::string> score_objects;

private:
    void complete(const std::string& reason, int elapsed_time, bool won);
};

}  // namespace pellora
