/*
 * Times voice guides one by one, so that the next leaves the queue only after the current one's
 * length has passed.
 */
#include "interactive/guide_manager.h"

#include "core/utils/time_utils.h"
#include "editor/sheet/canvas_property.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"

namespace pellora {

void GuideManager::add_audio(const std::string& path) {
    canvas_property::debug_log("add_audio:" + path);
    add({path});
}

void GuideManager::update() {
    if (!guiding && !guides.empty()) process();
    if (guiding) process_check();
}

void GuideManager::process() {
    const auto clip = resources::load<AudioClip>(guides.front().audio_path);
    guides.pop_front();
    // A clip that fails to load is dropped, and the next guide gets its turn on the next update.
    guiding = clip != nullptr;
    if (!clip) return;
    start_time = TimeUtils::now_in_milliseconds();
    // 2.5 seconds become 2500 milliseconds.
    duration = static_cast<int>(clip->length() * 1000);
}

void GuideManager::process_check() {
    if (TimeUtils::elapsed_in_milliseconds(start_time) > duration) guiding = false;
}

}  // namespace pellora
