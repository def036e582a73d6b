#pragma once

#include <map>

#include "interactive/game/training.h"

namespace pellora {

class FaceScoringManager;

/// One product of the shelf game. It can be picked up, and wherever it is put down it judges its own facing and shows
/// the verdict as its colour. What it is made of comes from the names of its nodes and materials.
class FaceScore final : public Component {
public:
    // The verdicts.
    static constexpr Color faced = Color::white;
    /// Tilted, or in no row of its board.
    static constexpr Color misplaced = Color::red;
    /// Lined up with a like product that keeps longer.
    static constexpr Color out_of_order{1, 0.92f, 0.016f};
    static constexpr Color overdue{1, 0, 1};

    /// 1 while the last verdict shown is not `faced`, else 0.
    int get_score() const { return last_color != faced; }
    /// In a hand, or taken by a customer.
    bool is_held() const;

    /// Each plays its effect and is counted by the manager; the last two destroy the product.
    void apply_scoreup(int count);
    void apply_failed();
    void apply_success();

    /// Evaluates the first unsolved training step.
    void update_condition();
    /// Shows the texture of a state on the material "top" or "bottom", ready to blend towards that of the next.
    void set_state(const std::string& variant, int new_state, int new_state_next, bool reset_required);
    void set_blend(const std::string& variant, float weight);
    /// The side that faces down: "top" once the product is turned over, else "bottom".
    std::string get_state_variant() const;

    /// Vibrates the right controller for `duration` seconds.
    Routine Haptics(float duration, float frequency, float amplitude);

    Handle<FaceScoringManager> face_scoring_manager;
    bool enable_debug = false, enable_per_dynamic_status = true, enable_per_dynamic_hint = true;

    /// The board, bounds and colour of the last verdict.
    Handle<SceneObject> stage;
    Bounds boundingbox;
    Color color = Color::clear;
    /// The verdict last shown.
    Color last_color = faced;
    /// Its texture tells what kind of product this is.
    std::shared_ptr<Material> main_material;
    /// A customer has taken it.
    bool is_picked = false;
    Handle<SceneObject> barcode_object;
    /// Hands further apart than this are tinted red.
    float grab_distance = 0.25f;

    /// Its labels by key.
    std::map<std::string, Handle<Text>> texts;
    /// The hour of the day against which consume-by hours are judged.
    int checktime = 20;
    /// The consume-by hour, plus 24 when it falls on the next day.
    int weighted_expired = 0;
    /// An expired product counts as `removed`, for good, once it is below `removed_height`.
    bool expired = false, removed = false;
    float removed_height = 0.35f;

    /// The state materials and their textures, by variant.
    bool statable = false;
    std::map<std::string, std::shared_ptr<Material>> materials;
    std::map<std::string, std::vector<std::shared_ptr<Texture>>> textures;
    int state = 0, state_next = 0;
    std::vector<PelloraInteractiveCondition> conditions;
    /// The step evaluated in this frame, among `conditions`.
    const PelloraInteractiveCondition* latest_condition = nullptr;

    Handle<SceneObject> balloon, dynamic_status;
    Handle<Text> debug_text;
    Handle<RawImage> image_hint;
    Handle<Image> image_progress;

protected:
    void start() override;
    void update() override;
    void dispose() override;

private:
    // Setting up.
    void init();
    void init_texture(SceneObject& node);
    void init_texture_unit(const std::shared_ptr<Material>& material);
    void init_collider(SceneObject& root);
    void init_text(SceneObject& node);
    void init_consume_by(Text& label, std::string expire_id);
    void init_position(SceneObject& node);
    void init_handy(SceneObject& root);

    // Judging. Each test sets `color` when it decides.
    SceneObject* find_closest_stage() const;
    void apply_grab();
    void apply_scoring();
    bool text_expired();
    bool test_faceup_rotation();
    bool test_faceup_position();
    bool test_distance_from_stage();
    bool is_lined_up_with(const FaceScore& other) const;
    void apply_color();
    /// From upright, in degrees.
    float tilt() const;
    void measure();

    // Effects and panels.
    void apply_scoreup_effect(int max_particles);
    void end_with_effect(std::string_view effect, std::string_view sound, const std::string& counter);
    void destroy_gameobject();
    void add_debug();
    void update_debug();
    void add_dynamic_status();
    void update_dynamic_status();

    std::string shown_hint_;
};

}  // namespace pellora
