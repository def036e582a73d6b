/*
 * Judges a resting product frame by frame and turns the verdict into its colour, its score and its
 * coin effect. update() runs the training scenario first, then the panels, then the judging, which
 * a held product skips, so that its last verdict stands meanwhile. The tests go from expiry to
 * tilt to place on the board, and the first that fails settles the colour. apply_color() compares
 * it with last_color, from which get_score() answers the manager. The other methods track the
 * training step and swap the state textures.
 */
#include "interactive/game/face_score.h"

#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "input/focus/focus_data_manager.h"
#include "input/pointer/pointer_behaviours.h"
#include "interactive/game/face_scoring_manager.h"
#include "vr/headset/grabbable.h"

namespace pellora {
namespace {

/// In degrees; the hundredth lets exactly 30 pass despite rounding.
constexpr float greatest_tilt = 30.01f;
constexpr int scoreup_particles = 20;
constexpr Color hands_together{0.5f, 0.7843f, 1};

bool is_gone(const SceneObject* object) {
    return !object || object->is_destroyed();
}

bool show_same_texture(const Material* a, const Material* b) {
    if (!a || !b || !a->main_texture || !b->main_texture) return false;
    const std::string& name = a->main_texture->name;
    return a->main_texture == b->main_texture || (!name.empty() && name == b->main_texture->name);
}

}  // namespace

void FaceScore::update() {
    if (!face_scoring_manager) return;
    if (face_scoring_manager->interactive_system) face_scoring_manager->interactive_system->on_update(*this);
    if (enable_debug) update_debug();
    if (enable_per_dynamic_status) update_dynamic_status();

    auto* body = object().get<RigidBody>();
    // The scenario may have destroyed the product in on_update() above.
    if (!body || object().is_destroyed()) return;
    if (is_picked) body->is_kinematic = true;
    if (body->is_kinematic) return apply_grab();
    stage = find_closest_stage();
    apply_scoring();
    if (face_scoring_manager->enable_color_feedback) apply_color();
}

void FaceScore::dispose() {
    if (face_scoring_manager) face_scoring_manager->lost_wrong_count += get_score();
}

bool FaceScore::is_held() const {
    const auto* body = object().get<RigidBody>();
    return body && body->is_kinematic;
}

SceneObject* FaceScore::find_closest_stage() const {
    // The first board below the product is taken, which is the nearest as long as stages runs from
    // top to bottom. With boards at 1.5, 1.0 and 0.5, a product at 1.2 gets the second.
    for (SceneObject* board : face_scoring_manager->stages) {
        if (!is_gone(board) && board->position().y < object().position().y) return board;
    }
    return nullptr;
}

void FaceScore::apply_grab() {
    // A customer's pick gets here too, since is_picked makes the body kinematic, so it starts the
    // game just as a hand does.
    face_scoring_manager->started = true;
    if (!face_scoring_manager->enable_color_feedback_hand) return;
    const FocusDataManager* focus = FocusDataManager::get_instance();
    if (!focus || !focus->controller_behaviour) return;
    const SceneObject* left = focus->controller_behaviour->pointer_hand_left;
    const SceneObject* right = focus->controller_behaviour->pointer_hand_right;
    if (!left || !right) return;

    const Color rim = glm::distance(left->position(), right->position()) > grab_distance ? Color::red : hands_together;
    for (const SceneObject* hand : {left, right}) {
        for (auto* renderer : hand->get_all_in_children<Renderer>()) {
            renderer->material().uniforms["_RimColor"] = rim.vec4();
        }
    }
}

void FaceScore::apply_scoring() {
    if (text_expired() && test_faceup_rotation()) test_faceup_position();
}

bool FaceScore::text_expired() {
    // True means the product is still good and the next test may run.
    if (!expired) return true;
    if (object().position().y < removed_height) {
        removed = true;
        for (auto* grabbable : object().get_all<Grabbable>()) grabbable->remove();
    }
    color = removed ? faced : overdue;
    return false;
}

bool FaceScore::test_faceup_rotation() {
    if (tilt() <= greatest_tilt) return true;
    color = misplaced;
    return false;
}

bool FaceScore::test_faceup_position() {
    if (test_distance_from_stage()) return true;
    color = misplaced;
    return false;
}

bool FaceScore::test_distance_from_stage() {
    if (!stage) return false;
    measure();
    color = faced;
    if (std::abs(object().local_position().z - stage->local_position().z) < boundingbox.size().z / 2) return true;

    for (const FaceScore* other : face_scoring_manager->face_scores) {
        if (!other || other == this || is_gone(&other->object()) || !is_lined_up_with(*other)) continue;
        // A product out of order still returns true, or its colour would be replaced by misplaced.
        // The first match decides: with 20 here and 31 there this one turns out_of_order, the
        // other way round it stays faced.
        if (weighted_expired < other->weighted_expired) color = out_of_order;
        return true;
    }
    return false;
}

bool FaceScore::is_lined_up_with(const FaceScore& other) const {
    // One place in front or behind: for a product 0.1 deep and 0.06 wide, the centres must lie
    // between 0.08 and 0.11 apart in depth and less than 0.006 sideways. Sharing a board stands in
    // for a height check.
    const Vec3 size = boundingbox.size(), gap = glm::abs(boundingbox.centre() - other.boundingbox.centre());
    return other.stage == stage && gap.z > 0.8f * size.z && gap.z < 1.1f * size.z && gap.x < 0.1f * size.x &&
           show_same_texture(main_material.get(), other.main_material.get());
}

void FaceScore::apply_color() {
    // Containers leave before last_color changes, so no wrong verdict is counted for them.
    if (contains(object().name, "container")) return;
    if (last_color != faced && color == faced) apply_scoreup(scoreup_particles);
    if (auto* renderer = object().get<Renderer>()) renderer->material().color = color;
    last_color = color;
}

float FaceScore::tilt() const {
    // Measures the whole local rotation, so turning the product about its vertical axis counts as
    // much as leaning it over.
    return degrees_between(object().local_rotation(), Quat());
}

void FaceScore::measure() {
    if (const auto* renderer = object().get<Renderer>()) boundingbox = renderer->bounds();
}

void FaceScore::update_condition() {
    const auto step = std::ranges::find(conditions, false, &PelloraInteractiveCondition::solved);
    // Points into conditions, so adding or removing steps can make it invalid until the next call.
    // It is null when no step is unsolved, which makes update_dynamic_status() drop the panel.
    latest_condition = step == conditions.end() ? nullptr : &*step;
    if (latest_condition) step->on_evaluate();
}

void FaceScore::set_state(const std::string& variant, int new_state, int new_state_next, bool reset_required) {
    state = new_state;
    state_next = new_state_next;
    if (const auto found = materials.find(variant); found != materials.end()) {
        const auto& list = textures[variant];
        if (std::size_t(state) < list.size()) found->second->main_texture = list[state];
        if (std::size_t(state_next) < list.size()) found->second->uniforms["_BlendTex"] = list[state_next];
    } else {
        log::debug(object().name, " ", variant, " is missing");
    }
    // Once the blend towards state 1 is complete, a call with 1, 2 and a reset makes picture 1 the
    // main one at weight 0, so nothing jumps.
    if (reset_required) set_blend(variant, 0);
}

void FaceScore::set_blend(const std::string& variant, float weight) {
    if (const auto found = materials.find(variant); found != materials.end())
        found->second->uniforms["_Blend"] = weight;
}

std::string FaceScore::get_state_variant() const {
    return tilt() > turned_over_angle ? "top" : "bottom";
}

}  // namespace pellora
