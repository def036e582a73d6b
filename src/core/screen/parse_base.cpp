#include "core/screen/parse_base.h"

#include "core/core.h"
#include "core/events/router.h"
#include "core/utils/time_utils.h"
#include "engine/host/host.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "engine/ui/graphic.h"
#include "model/branding/branding.h"
#include "model/branding_id.h"
#include "model/console/project_data_manager.h"
#include "player/views/overlays.h"
#include "services/cache/cache_file_manager.h"

namespace pellora {
namespace {

constexpr int menu_frame_rate = 30;
constexpr int default_anti_aliasing = 4;
/// Of the project-change check, whatever the console asks: each check posts the project list.
constexpr std::int64_t shortest_dirty_period = 1000;

}  // namespace

void parse_base::on_start() {
    parse_init();
    progress_text_init();
    on_target_frame_rate();
    on_target_quality();
}

void parse_base::on_target_frame_rate() {
    screen::set_target_frame_rate(menu_frame_rate);
}

void parse_base::on_target_quality() {
    screen::set_anti_aliasing(PelloraBranding::get_int(branding_id::anti_aliasing, default_anti_aliasing));
}

void parse_base::update() {
    on_update();
    if (enable_dirty_check) on_dirty_update();
}

void parse_base::on_update() {
    Core::get_instance().cache_file_manager->update();
    if (ProgressBarFill* bar = ProgressBarFill::active_progress_bar) {
        bar->on_update(progress);
        progress_text_update();
    }
    step_status();
}

void parse_base::step_status() {
    switch (status) {
        case ParseStatus::Doing: return progress_increment();
        case ParseStatus::Success:
            progress = 1;
            if (on_success_level.empty()) break;
            log::debug("navigate success");
            Router::get_instance().nagivate(on_success_level);
            break;
        case ParseStatus::Failure:
            if (!on_failure_level.empty()) Router::get_instance().nagivate(on_failure_level);
            break;
        case ParseStatus::Finished: break;
    }
    status = ParseStatus::Finished;
    on_finish();
}

void parse_base::parse_init() {
    if (!ParseUtils::get_instance().is_initailzed()) Router::get_instance().nagivate(parse_init_level_name);
}

void parse_base::progress_text_init() {
    if (const SceneObject* label = scenes::find("progress_text")) progress_text = label->get<Text>();
}

void parse_base::progress_text_update() {
    if (progress_text) progress_text->text = progress_message;
}

void parse_base::add_loading() {
    const std::pair<const char*, float> parts[] = {
        {"Prefabs/overlay_panel", 0}, {"Prefabs/loading", 0}, {"Prefabs/progressbar", -100}};
    for (const auto& [path, y] : parts) {
        SceneObject* part = instantiate(path, &object());
        if (!part) continue;
        part->set_local_position({0, y, 0});
        part->set_local_rotation({});
        part->set_local_scale(1);
    }
}

void parse_base::on_dirty_start(int minutes) {
    dirty_timeout = std::max(std::int64_t{minutes} * 60'000, shortest_dirty_period);
    log::debug("dirty_timeout:", dirty_timeout);
    enable_dirty_check = true;
    if (dirty_start == -1) dirty_start = TimeUtils::now_in_milliseconds();
}

void parse_base::on_dirty_update() {
    if (TimeUtils::elapsed_in_milliseconds(dirty_start) > dirty_timeout) {
        log::debug("dirty_check:", dirty_timeout);
        dirty_start = TimeUtils::now_in_milliseconds();
        on_dirty_test();
    }
    if (std::exchange(is_dirty, false)) Core::get_instance().to_home(true);
}

void parse_base::on_dirty_test() {
    ProjectDataManager::get_instance().test_dirty(while_alive(this, [this](bool changed) { is_dirty = changed; }));
}

}  // namespace pellora
