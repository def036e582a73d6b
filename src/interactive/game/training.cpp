/*
 * Leads a product through a list of hands-on steps and changes its surface to match.
 * InteractiveSystemBaker turns the rows of skewer_steps into conditions on the product, and
 * on_update() leaves it to the product to run them. on_evaluate() does one step's work for one
 * frame: the handler chosen by the action sets solved or failed, the product is told of the
 * result, and the textures follow. Clock, flip and area handle are kept in the condition itself,
 * so a condition must not be shared between products.
 */
#include "interactive/game/training.h"

#include "core/utils/time_utils.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "interactive/game/face_score.h"

namespace pellora {
namespace {

using Condition = PelloraInteractiveCondition;

bool is_inside(const FaceScore& product, const SceneObject* area) {
    // A missing or destroyed area, or one without a renderer, contains nothing. Only the product's
    // position is tested, not its extent, so a product that merely overlaps the edge can count as
    // outside.
    const auto* renderer = area && !area->is_destroyed() ? area->get<Renderer>() : nullptr;
    return renderer && renderer->bounds().contains(product.object().position());
}

// The values matter: raw is 0 and none is below it, because on_texture() takes everything from 0
// up as a state to show.
enum TextureState { none = -1, raw, sauced, grilled, sauced_again, grilled_again, finished, burnt };
// Single bits that can be combined: blends | one_side is 1 + 2 = 3.
enum StepFlags { plain = 0, blends = 1, one_side = 2, resets_blend = 4, drips = 8 };

// One row of the script. The first wait on yakidai_area, for example, lasts 12 seconds and blends
// from sauced (1) to grilled (2) while hint 4 is set.
struct Step {
    const char *action, *area;
    /// A timed step shows its progress.
    float seconds;
    TextureState state, solved_state;
    int flags, hint;
};

// clang-format off
constexpr Step skewer_steps[] = {
    {"pick",     "momo_complex_area_count1",   -1,   raw,           none,          plain,             0},
    {"dip",      "dip_main_area",              -1,   raw,           sauced,        resets_blend,      1},
    {"wait",     "dip_main_dry_area",          2.5f, none,          none,          drips,             2},
    {"place",    "yakidai_area",               -1,   none,          none,          plain,             3},
    {"wait",     "yakidai_area",               12,   sauced,        grilled,       blends,            4},
    {"pick",     "",                           20,   grilled,       burnt,         blends | one_side, 5},
    {"flip",     "",                           -1,   none,          none,          plain,             5},
    {"wait",     "yakidai_area",               12,   sauced,        grilled,       blends | one_side, 4},
    {"pick",     "",                           20,   grilled,       burnt,         blends | one_side, 6},
    {"dip",      "dip_main_area",              -1,   grilled,       sauced_again,  resets_blend,      7},
    {"wait",     "dip_main_dry_area",          2.5f, none,          none,          drips,             8},
    {"place",    "yakidai_area",               -1,   none,          none,          plain,             9},
    {"wait",     "yakidai_area",               9,    sauced_again,  grilled_again, blends,            10},
    {"pick",     "",                           20,   grilled_again, burnt,         blends | one_side, 11},
    {"flip",     "",                           -1,   none,          none,          plain,             11},
    {"wait",     "yakidai_area",               9,    sauced_again,  grilled_again, blends | one_side, 10},
    {"pick",     "",                           20,   grilled_again, burnt,         blends | one_side, 12},
    {"dip",      "dip_finish_area",            -1,   grilled_again, finished,      resets_blend,      13},
    {"wait",     "dip_finish_dry_area",        2.5f, none,          none,          drips,             14},
    {"place",    "dynamic_dish_area_norender", -1,   none,          none,          plain,             15},
    {"place",    "delivery_area",              -1,   none,          none,          plain,             16},
    {"complete", "dynamic_dish_area_norender", -1,   none,          none,          plain,             -1},
};
// clang-format on

}  // namespace

void Condition::on_evaluate() {
    using Handler = void (Condition::*)(FaceScore&);
    // The names differ, so at most one handler runs. An action that is not listed runs none and
    // leaves solved and failed as they were.
    static constexpr std::pair<std::string_view, Handler> handlers[] = {
        {"pick", &Condition::on_pick}, {"dip", &Condition::on_dip},   {"place", &Condition::on_place},
        {"wait", &Condition::on_wait}, {"flip", &Condition::on_flip}, {"complete", &Condition::on_complete}};

    for (const auto& [name, handler] : handlers) {
        if (name == action) (this->*handler)(*face_score);
    }
    if (solved) face_score->apply_scoreup(scoring_effect_count);
    if (failed) face_score->apply_failed();
    // Comes after the handler, because the texture depends on whether the step has just been
    // solved.
    on_texture();
}

void Condition::on_update_area(bool force) {
    if (force || (!action_area_object && !action_area.empty())) action_area_object = scenes::find(action_area);
}

bool Condition::is_in_area(const FaceScore& product) {
    on_update_area(false);
    return is_inside(product, action_area_object);
}

std::vector<SceneObject*> Condition::moving_areas_around(const FaceScore& product) const {
    std::vector<SceneObject*> areas;
    // Searches all roots afresh on each call: several dishes can carry an area of the same name,
    // and the single cached handle of is_in_area() would stand for just one of them.
    for (SceneObject* root : product.object().scene().roots()) {
        root->walk([&](SceneObject& object) {
            if (object.name == action_area && is_inside(product, &object)) areas.push_back(&object);
        });
    }
    return areas;
}

bool Condition::run_timer() {
    // The first call only starts the clock, so even a duration of 0 is not up before the second
    // call.
    if (!std::exchange(wait_started, true)) {
        wait_started_at = TimeUtils::now_in_milliseconds();
        return false;
    }
    const float seconds = TimeUtils::elapsed_in_milliseconds(wait_started_at) / 1000.0f;
    const bool is_up = seconds >= duration_seconds;
    // 3 seconds into a wait of 12, the weight is 3 / 12 = 0.25. A duration of 0 counts as up and
    // therefore is not divided by.
    weight = is_up ? 1 : seconds / duration_seconds;
    if (texture_state_blending) on_texture_blending(weight);
    return is_up;
}

void Condition::on_pick(FaceScore& product) {
    solved = product.is_held();
    // Puts the blend back to 0, so that the change towards burnt which began while the product lay
    // there is not carried along.
    if (solved) return on_texture_blending(0);
    // The timer works as a limit here: a product left lying for 20 seconds fails. At -1 there is
    // no limit and the clock is not even started.
    failed = duration_seconds > -1 && run_timer();
}

void Condition::on_dip(FaceScore& product) {
    solved = is_in_area(product);
    // The product has to be in the hand on its way to the dip; letting go of it fails the step.
    failed = !product.is_held();
}

void Condition::on_place(FaceScore& product) {
    // Being carried through the area does not count; the product has to be let go there.
    if (product.is_held()) return;
    solved = contains(action_area, "dynamic") ? !moving_areas_around(product).empty() : is_in_area(product);
}

void Condition::on_wait(FaceScore& product) {
    // Created once, before the area is checked, so the effect can show while the product is still
    // on its way. If the template does not load, the next frame tries again.
    if (!effect_path.empty() && !effect_instance) {
        if (const auto effect = resources::load<Template>(effect_path)) {
            effect_instance = &effect->instantiate(&product.object());
        }
    }
    // The area is tested first, so the clock starts on arrival. Leaving does not stop it: time
    // spent outside counts once the product is back.
    solved = is_in_area(product) && run_timer();
}

void Condition::on_flip(FaceScore& product) {
    const Quat rotation = product.object().rotation();
    if (product.is_held()) {
        // Only the first grab stores the rotation. If the product is put down after a turn of 100
        // degrees, the step stays open and the next try is still measured from that first grab.
        if (!std::exchange(flip_started, true)) last_rotation = rotation;
    } else {
        // Judged only after release. A dot product of 0.5 between the rotations gives 2 * 60 = 120
        // degrees, which is over the limit of 110.
        solved = flip_started && degrees_between(rotation, last_rotation) > turned_over_angle;
    }
}

void Condition::on_complete(FaceScore& product) {
    if (contains(action_area, "dynamic")) {
        // The dish that carries the area is served with the product.
        for (const SceneObject* area : moving_areas_around(product)) {
            if (area->parent()) area->parent()->destroy();
        }
    } else if (is_in_area(product)) {
        // The handle is cleared before the object goes, so the condition does not keep pointing at
        // it.
        std::exchange(action_area_object, nullptr)->destroy();
    }
    product.apply_success();
}

void Condition::on_texture() {
    if (!face_score->statable) return;
    if (texture_state >= 0) {
        // Without a solved state the step shows one state throughout, so next equals state.
        int state = texture_state, next = texture_state_solved < 0 ? texture_state : texture_state_solved;
        // Without blending both ends are the same and jump on success: a dip from raw to sauced
        // sets 0 and 0 until it is solved, then 1 and 1. With blending the pair stays 1 and 2, and
        // the blend value moves between them.
        if (!texture_state_blending) state = next = solved ? next : state;
        for (const char* variant : {"top", "bottom"}) {
            if (texture_state_variant_only && variant != face_score->get_state_variant()) continue;
            face_score->set_state(variant, state, next, texture_state_blending_reset);
        }
    }
    if (!solved || texture_state_failed < 0) return;
    for (const char* variant : {"top", "bottom"}) {
        // Replaces what the loop above has set, on both sides, so that the following blend starts
        // from the solved state.
        face_score->set_state(variant, texture_state_solved, texture_state_failed, false);
    }
    if (action == "flip") log::debug("on_texture called");
}

void Condition::on_texture_blending(float blend) {
    if (face_score->statable) face_score->set_blend(face_score->get_state_variant(), blend);
}

void InteractiveSystem::on_update(FaceScore& product) {
    product.update_condition();
}

void InteractiveSystemBaker::on_init(FaceScore& product) {
    for (const Step& step : skewer_steps) {
        // This reference holds only until the next emplace_back, which may move the conditions, so
        // the row is filled in completely first.
        Condition& condition = product.conditions.emplace_back();
        condition.face_score = &product;
        condition.action = step.action;
        condition.action_area = step.area;
        condition.action_target = "momo";
        condition.duration_seconds = step.seconds;
        condition.texture_state = step.state;
        condition.texture_state_solved = step.solved_state;
        condition.texture_state_blending = step.flags & blends;
        condition.texture_state_variant_only = step.flags & one_side;
        condition.texture_state_blending_reset = step.flags & resets_blend;
        if (step.flags & drips) condition.effect_path = "Prefabs/TareDrip";
        if (step.seconds > 0) condition.status_indicator = "circle";
        if (step.hint >= 0) condition.hint_image_path = concat("sourceimages/hints/2019-10-19-skevo-hint-", step.hint);
    }
    // Each row has the same target, so a product without momo in its name loses all of its steps.
    std::erase_if(product.conditions,
                  [&](const Condition& step) { return !contains(product.object().name, step.action_target); });
}

}  // namespace pellora
