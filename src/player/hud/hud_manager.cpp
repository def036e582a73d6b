/*
 * Runs the game that scored markers take part in. on_start clears the state and stamps the clock,
 * on_update measures the time against that stamp, and on_score adds a marker's points and
 * remembers its hash. The time limit and the score goal both end in complete, which logs the
 * result, fires an event and tells the active scene. The is_ queries read the remembered hashes,
 * so a marker's look depends on what was pressed before, and apply writes the current numbers into
 * a text.
 */
#include "player/hud/hud_manager.h"

#include <algorithm>
#include <limits>

#include "analytics/logging_manager.h"
#include "core/events/event_manager.h"
#include "core/utils/date_utils.h"
#include "core/utils/time_utils.h"
#include "model/branding/branding.h"
#include "model/data_manager.h"
#include "player/markers/hotspot.h"
#include "player/scene/media.h"

namespace pellora {
namespace {

constexpr float default_limit_minutes = 3, milliseconds_per_minute = 60 * 1000;
constexpr int default_goal = 5;

/// Scores and limits come from the bundle, and may be anything.
int saturate(double value) {
    using Limits = std::numeric_limits<int>;
    // NaN has to go first: clamp would pass it through, and casting it to int is undefined. Both
    // int limits fit a double exactly, so 1e12 becomes 2147483647.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

}  // namespace

// reset carries the old start_time over, so the new stamp has to come after it. A reset alone
// clears the score while the clock runs on.
void HudManager::on_start() {
    reset();
    start_time = TimeUtils::now_in_milliseconds();
}

// Assigning a fresh object returns each field not named here to its default, score_objects and
// completed included, so a new field needs no line of its own.
void HudManager::reset() {
    *this = {.show = true, .start_time = start_time};
    use_time_limit = PelloraBranding::get_bool(branding_id::use_time_limit, false);
    // The setting is in minutes: 3 gives 180000 ms.
    time_limit = saturate(PelloraBranding::get_float(branding_id::time_limit_minutes, default_limit_minutes) *
                          milliseconds_per_minute);
    use_score_goal = PelloraBranding::get_bool(branding_id::use_score_goal, false);
    score_goal = PelloraBranding::get_int(branding_id::score_goal, default_goal);
    scored_handling = PelloraBranding::get_text(branding_id::scored_handling, "none");
    dim_color = PelloraBaseReader::text_to_color(PelloraBranding::get_text(branding_id::dim_color, true));
}

void HudManager::on_update() {
    time_elapsed = TimeUtils::elapsed_in_milliseconds(start_time);
    if (completed || !use_time_limit) return;
    if (time_elapsed < time_limit) {
        time_remained = time_limit - time_elapsed;
    } else {
        // Reports the limit instead of the measured time: a frame that arrives at 180016 ms still
        // logs 180000.
        complete("time_limit", time_limit, false);
    }
}

void HudManager::on_score(const PelloraBase& record) {
    const bool in_time = !use_time_limit || time_elapsed < time_limit;
    // is_scored must be asked before the hash is stored below, or no marker would ever score. The
    // factor 1.0 makes the sum a double, so it cannot overflow before it is saturated.
    if (in_time && !is_scored(record)) score_total = saturate(1.0 * score_total + record.score);
    score_objects.push_back(record.hash);
    if (use_score_goal && score_total >= score_goal) complete("score_goal", time_elapsed, true);
}

void HudManager::complete(const std::string& reason, int elapsed_time, bool won) {
    LoggingManager::LogData data;
    data.event_type = reason;
    data.elapsed_time = elapsed_time;
    data.score = score_total;
    LoggingManager::get_instance().on_enduser_track(reason, data);

    // Set before the event and the scene call, so that whatever they run already finds the game
    // ended. The reason also names the event: "time_limit" fires "on_time_limit".
    completed = true;
    success = won;
    EventManager::get_instance().execute("on_" + reason);
    if (PelloraMedia::active_media) PelloraMedia::active_media->on_game_completed();
}

bool HudManager::is_scored(const PelloraBase& record) const {
    return std::ranges::find(score_objects, record.hash) != score_objects.end();
}

bool HudManager::is_dim_icon(const PelloraBase& record) const {
    return (scored_handling == "dim_all" || scored_handling == "dim_icon_only") && is_scored(record);
}

bool HudManager::is_dim_content(const PelloraBase& record) const {
    return scored_handling == "dim_all" && is_scored(record);
}

bool HudManager::is_should_hidden(const PelloraBase& record) const {
    return scored_handling == "remove" && is_scored(record);
}

int HudManager::score_remained_in_scene() const {
    const PelloraMedia* scene = PelloraMedia::active_media;
    // Summed as a double, so that many large scores are cut to the int range only once, at the
    // end.
    double remaining = 0;
    for (const auto& hotspot : DataManager::get_instance().hotspots) {
        if (scene && hotspot->media == scene && !is_scored(*hotspot)) remaining += hotspot->score;
    }
    return saturate(remaining);
}

std::string HudManager::apply(std::string text) const {
    const std::pair<const char*, std::string> placeholders[] = {
        {"{{time_elapsed}}", DateUtils::millisecond_to_mm_ss(time_elapsed)},
        {"{{time_remained}}", DateUtils::millisecond_to_mm_ss(time_remained)},
        {"{{time_limit}}", DateUtils::millisecond_to_mm_ss(time_limit)},
        {"{{score_total}}", concat(score_total)},
        {"{{score_goal}}", concat(score_goal)},
    };
    for (const auto& [name, value] : placeholders) text = replace_all(text, name, value);
    // Without an active scene the last placeholder stays in the text as it is written.
    if (!PelloraMedia::active_media) return text;
    return replace_all(text, "{{score_remained_in_scene}}", concat(score_remained_in_scene()));
}

}  // namespace pellora
