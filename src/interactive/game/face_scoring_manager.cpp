/*
 * Keeps the books of a shelf game and decides when it is won. start() fills the counters and
 * collects products and boards; add_dynamic() can bring in more products later. late_update() then
 * sums the products' verdicts, advances the clock and derives the money from the success and
 * failed counters, which the products raise themselves. Displays fetch the results through
 * apply_display_text(), by their names in counts and infos.
 */
#include "interactive/game/face_scoring_manager.h"

#include "core/utils/time_utils.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/template.h"
#include "engine/ui/graphic.h"
#include "interactive/game/face_score.h"
#include "interactive/game/name_tags.h"
#include "interactive/game/training.h"

namespace pellora {
namespace {

constexpr int price = 298, unit_cost = 99;

/// With up to two decimals.
std::string format_rate(float rate) {
    // The trimming of zeros stops at the point, so "100.00" becomes "100." and then "100", while
    // "12.50" becomes "12.5".
    std::string text = format_fixed(rate, 2);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

std::string_view currency_sign(std::string_view currency) {
    return currency == "JPY" ? "¥" : currency == "USD" ? "$" : "";
}

}  // namespace

void FaceScoringManager::start() {
    init_counts();
    init_dynamics();
    init_stages();
    // Has to be done before the products' own start() runs, because FaceScore::init() reports to
    // the scenario only once.
    init_interactive_system();
    init_timer();
}

void FaceScoringManager::init_counts() {
    // apply_display_text() shows just the label for a name it cannot find, so these exist from the
    // start.
    for (const char* key : {"costed", "success", "failed", "scoreup", "revenue", "cost", "profit"}) counts[key] = 0;
    infos = {{"clock", "00:00:00"}, {"successperhour", "-"}};
}

void FaceScoringManager::init_dynamics() {
    if (!dynamic_root) return;
    for (SceneObject* product : dynamic_root->children()) add_dynamic(*product);
}

void FaceScoringManager::init_stages() {
    if (stage_root) std::ranges::copy(stage_root->children(), std::back_inserter(stages));
}

void FaceScoringManager::init_interactive_system() {
    if (interactive_system_name == "baker") interactive_system = std::make_shared<InteractiveSystemBaker>();
}

void FaceScoringManager::init_timer() {
    started_at = TimeUtils::now_in_milliseconds();
}

void FaceScoringManager::add_dynamic(SceneObject& product) {
    auto& score = product.add<FaceScore>();
    score.face_scoring_manager = this;
    score.enable_debug = enable_debug;
    score.enable_per_dynamic_status = enable_per_dynamic_status;
    score.enable_per_dynamic_hint = enable_per_dynamic_hint;
    dynamics.emplace_back(&product);
    face_scores.emplace_back(&score);
}

void FaceScoringManager::late_update() {
    check_score();
    update_timer();
    update_score();
}

void FaceScoringManager::check_score() {
    // Counted from the first frame, so that its display never stands without a number; only a game that has been
    // played is won.
    int& remained = counts["remained"] = lost_wrong_count;
    // A product lost while wrong still counts through lost_wrong_count, which keeps the game from
    // being won.
    for (const FaceScore* product : face_scores) remained += product ? product->get_score() : 0;
    // The exchange stands last, so the flag is set only when the win is due, and the win is shown
    // once.
    if (!started || remained > 0 || !enable_clear_effect || std::exchange(clear_effect_instantiated, true)) return;

    if (music) music->set_enabled(false);
    show("Prefabs/Ambient_Confetti_Brisquel", {0, 5.37f, -0.79f}, euler(90, 0, 0));
    show("Prefabs/Win_dialogs", {-0.013f, 1.572f, 0.12785f}, {});
}

void FaceScoringManager::show(std::string_view template_path, Vec3 position, Quat rotation) {
    SceneObject* shown = instantiate(template_path);
    if (!shown) return;
    shown->set_position(position);
    shown->set_rotation(rotation);
    shown->set_parent(&object());
}

void FaceScoringManager::update_timer() {
    const int seconds = elasped_in_seconds = TimeUtils::elapsed_in_milliseconds(started_at) / 1000;
    infos["clock"] = concat(format_padded(seconds / 3600, 2), ':', format_padded(seconds / 60 % 60, 2), ':',
                            format_padded(seconds % 60, 2));
    // Avoids dividing by zero and leaves "-" on display for the first second. Later, 5 successes
    // in 120 seconds make 150 an hour.
    if (seconds < 1) return;
    successperhour = counts["success"] / (seconds / 3600.0f);
    infos["successperhour"] = format_rate(successperhour);
}

void FaceScoringManager::update_score() {
    counts["revenue"] = counts["success"] * price;
    // Costs are negative, so the profit is a sum: 3 successes and 1 failure give 894, -396 and
    // 498.
    counts["cost"] = (counts["failed"] + counts["success"]) * -unit_cost;
    counts["profit"] = counts["revenue"] + counts["cost"];
}

void FaceScoringManager::apply_display_text(std::string_view node_name, Text& text) const {
    const std::string name = replace_all(node_name, " (Instance)", ""), key = base_name(name);
    if (const auto size = parse_int(get_value_by_key(name, "font"))) text.font_size = *size;
    const std::string color = get_value_by_key(name, "color");
    if (color == "red") text.color = Color::red;
    if (color == "black") text.color = Color::black;

    const std::string label = get_value_by_key(name, "label"), prefix = label.empty() ? "" : label + ":";
    // A counter needs both a known key and the word "count" in the name.
    // "profit_count_currencyJPY_colorauto_labelProfit" shows 498 as "Profit:¥498" in black, and a
    // loss in red.
    if (const auto count = counts.find(key); count != counts.end() && contains(name, "count")) {
        text.text = concat(prefix, currency_sign(get_value_by_key(name, "currency")), count->second);
        if (color == "auto") text.color = count->second < 0 ? Color::red : Color::black;
    } else if (const auto info = infos.find(key); info != infos.end() && contains(name, "info")) {
        text.text = prefix + info->second;
    } else {
        text.text = label;
    }
}

}  // namespace pellora
