#pragma once

#include "core/prelude.h"

namespace pellora {

class FaceScore;

/// A product that is turned by more degrees than this lies on its other side.
inline constexpr float turned_over_angle = 110;

inline float degrees_between(Quat a, Quat b) {
    return glm::degrees(2 * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0f)));
}

/// One hands-on step that one product has to go through.
struct PelloraInteractiveCondition {
    /// Runs the step for this frame; it may solve the step, or end the product.
    void on_evaluate();
    void on_init() { on_update_area(true); }
    /// Looks `action_area` up; without `force` only while it is unknown.
    void on_update_area(bool force);

    Handle<FaceScore> face_score;
    bool solved = false, failed = false;
    /// The particles of the score-up when it is solved.
    int scoring_effect_count = 5;

    /// "pick", "dip", "place", "wait", "flip" or "complete".
    std::string action = "wait";
    /// The name of the object whose bounds mark where it happens. With "dynamic" in it, any object of that name will
    /// do.
    std::string action_area;
    /// Only products with this in their name have the step.
    std::string action_target;

    /// The states shown during the step, when it is solved, and blended towards after that; negative for none.
    int texture_state = -1, texture_state_solved = -1, texture_state_failed = -1;
    /// Only the side that faces down changes.
    bool texture_state_variant_only = false;
    /// Blends to the solved state as the time runs.
    bool texture_state_blending = false;
    bool texture_state_blending_reset = false;

    /// A template shown on the product during a wait.
    std::string effect_path;
    /// The length of a wait or the time limit of a pick; negative for none.
    float duration_seconds = -1;
    /// "circle" shows the progress.
    std::string status_indicator = "none";
    std::string hint_image_path;

    bool strict_order = true, forbit_other_actions = true, scoring_effect = true;
    float paired_diff = 2, flip_angle = 180, voice_volume = 1;

    Handle<SceneObject> action_area_object, effect_instance;
    /// The progress of a timed step, 0..1.
    float weight = 0;
    bool wait_started = false;
    int wait_started_at = 0;
    /// Of the product when it was first taken up for a flip.
    Quat last_rotation;
    bool flip_started = false;

private:
    void on_pick(FaceScore& product);
    void on_dip(FaceScore& product);
    void on_place(FaceScore& product);
    void on_wait(FaceScore& product);
    void on_flip(FaceScore& product);
    void on_complete(FaceScore& product);
    void on_texture();
    void on_texture_blending(float blend);

    /// Starts the timer, or else sets `weight` and the blend. True once the time is up.
    bool run_timer();
    bool is_in_area(const FaceScore& product);
    /// Those with the step's area name that the product is in, active or not.
    std::vector<SceneObject*> moving_areas_around(const FaceScore& product) const;
};

/// A training scenario: it gives each product its steps, and runs them.
class InteractiveSystem {
public:
    virtual ~InteractiveSystem() = default;
    virtual void on_init(FaceScore& product) {}
    virtual void on_update(FaceScore& product);
};

/// Grilling a chicken skewer: sauce, both sides, sauce, both sides again, the finishing sauce, and serving it.
class InteractiveSystemBaker final : public InteractiveSystem {
public:
    void on_init(FaceScore& product) override;
};

}  // namespace pellora
