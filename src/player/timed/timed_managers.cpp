/*
 * Finds the timed setting that is current at the scene's time and hands it to a subclass, which
 * shows it as subtitle, narration or billboard. `on_start` must run first for a scene, as it
 * collects and sorts the settings that the other calls search. `on_update` then picks the current
 * one, presents it and handles its pause. The `paused` marks are kept on the settings themselves,
 * so `on_loop` has to clear them before they can pause the video again.
 */
#include "player/timed/timed_managers.h"

#include "core/core.h"
#include "core/utils/time_utils.h"
#include "engine/scene/scenes.h"
#include "engine/video/video_player.h"
#include "model/branding/branding.h"
#include "model/data_manager.h"
#include "player/timed/timed_behaviours.h"

namespace pellora {

void TimedBrandingManager::on_start(PelloraMedia& media) {
    brandings_.clear();
    for (const auto& branding : DataManager::get_instance().brandings) {
        if (branding->branding_level_id == branding_level_id_ && branding->media == &media)
            brandings_.push_back(branding);
    }
    // Descending order lets `get_branding` stop at its first match. Settings with equal starts
    // keep their order in the data, so the earlier row wins.
    std::ranges::stable_sort(brandings_, std::greater(), [](const auto& branding) { return branding->start_at; });
    on_loop();
}

void TimedBrandingManager::on_loop() {
    for (PelloraBranding* branding : brandings_) {
        if (branding) branding->paused = false;
    }
}

// With starts of 10, 5 and 0, second 7 gives the setting that starts at 5. A setting stays current
// until a later one begins, as no end is checked.
PelloraBranding* TimedBrandingManager::get_branding(int seconds) const {
    for (PelloraBranding* branding : brandings_) {
        if (branding && branding->start_at <= static_cast<float>(seconds)) return branding;
    }
    return nullptr;
}

void TimedBrandingManager::on_update(int time, VideoPlayer* player) {
    // The division drops fractions: 5900 ms counts as second 5, so a setting with a start of 5.5
    // becomes current at 6000 ms.
    PelloraBranding* current = get_branding(time / 1000);
    present(current, time);
    apply_pause(current, player);
}

void TimedBrandingManager::apply_pause(PelloraBranding* current, VideoPlayer* player) {
    if (current && !current->paused && current->pause_duration > 0) {
        // Marks the pause as taken. Otherwise the next frame would begin it again and the video
        // would never get past it.
        current->paused = true;
        pausing_start_time_ = TimeUtils::now_in_milliseconds();
        if (player) player->pause();
    }
    if (!pausing_start_time_) return;
    const auto elapsed = static_cast<float>(TimeUtils::elapsed_in_milliseconds(*pausing_start_time_));
    // A pause of 3 seconds still holds at 3000 ms and ends on the first update after that. It ends
    // at once when no setting is current.
    if (current && elapsed <= current->pause_duration * 1000) return;
    pausing_start_time_.reset();
    if (player) player->play();
}

SubtitleManager::SubtitleManager() : TimedBrandingManager(branding_id::subtitle) {}

void SubtitleManager::present(PelloraBranding* current, int) {
    Core::get_instance().subtitle_text = current ? current->text : "";
}

NarrationManager::NarrationManager() : TimedBrandingManager(branding_id::narration) {}

void NarrationManager::on_start(PelloraMedia& media) {
    TimedBrandingManager::on_start(media);
    const SceneObject* narration = scenes::find("narration");
    narration_behaviour_ = narration ? narration->get<NarrationBehaviour>() : nullptr;
    // Makes the behaviour forget its last narration, so the new scene's first one plays even if it
    // is the same.
    if (narration_behaviour_) narration_behaviour_->clear();
}

void NarrationManager::present(PelloraBranding* current, int time) {
    // Stores the new time and compares it with the previous one. The initial -1 keeps a first call
    // at time 0 from looking like a jump back.
    const bool went_back = time < std::exchange(last_time_, time);
    if (!narration_behaviour_) return;
    // A narration at the very start is never left when the video loops, yet it is due again.
    if (went_back && current && time < 1000) narration_behaviour_->clear();
    narration_behaviour_->branding = current;
}

BillboardManager::BillboardManager() : TimedBrandingManager(branding_id::billboard) {}

void BillboardManager::present(PelloraBranding* current, int) {
    // `BillboardBehaviour` reads this in its late update and hides itself when it is null.
    active_branding = current;
}

}  // namespace pellora
