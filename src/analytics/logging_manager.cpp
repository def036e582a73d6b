#include "analytics/logging_manager.h"

#include <algorithm>

#include "analytics/tracking_file.h"
#include "core/binding/json_fill.h"
#include "core/config_manager.h"
#include "core/core.h"
#include "core/utils/time_utils.h"
#include "engine/reflect/reflect.h"
#include "player/scene/media.h"
#include "services/network/http_task.h"

namespace pellora {
namespace {

constexpr int batch_milliseconds = 1000, scene_playing_milliseconds = 60000;

// clang-format off
constexpr std::string_view event_types[] = {
    "start_viewer", "exit_viewer",
    "scene_object_loaded", "scene_texture_loaded", "scene_ready_completed", "scene_blind_image_loaded",
    "scene_blind_image_skip", "scene_shown", "scene_video_play", "scene_video_playing", "scene_video_ended",
    "hotspot_selected", "hotspot_video_play", "hotspot_video_playing", "hotspot_video_ended",
    "link_selected", "action_selected", "vision_grid_changed"};
// clang-format on

struct QuestionAnswerOption : Object {
    std::string question_hash, timing, question_text, choice_key, choice_text, package_hash, viewing_id, enduser_id;
};
REFLECT(QuestionAnswerOption, Object, FIELD(question_hash), FIELD(timing), FIELD(question_text), FIELD(choice_key),
        FIELD(choice_text), FIELD(package_hash), FIELD(viewing_id), FIELD(enduser_id));

/// To one of the app configuration's addresses. Nothing is retried.
void post(std::string ConfigManager::AppConfig::*address, const std::string& json) {
    const auto config = ConfigManager::get_instance().app_config;
    if (!config || ((*config).*address).empty()) return;
    HttpTask::post_json_async((*config).*address, json, [](const Result<std::string>& reply) {
        if (!reply) log::warning(reply.error());
    });
}

void sign(LoggingManager::LogStorage& document) {
    document.user_id = Core::get_instance().user_id;
    document.package_hash = Core::get_instance().latest_package_hash();
}

}  // namespace

void LoggingManager::start() {
    start_time_ = last_updated_time_ = last_track_updated_time_ = TimeUtils::now_in_milliseconds();
    storage = std::make_shared<LogStorage>();
    log::debug("==new_viewing_id: ", storage->partial_viewing_id);
    if (!ConfigManager::get_instance().offline()) storage->enduser_id = enduser_id;
}

void LoggingManager::store(const std::string& event_name, const LogData& data) {
    if (!initialized) return;
    if (event_name == "start_viewer") start();
    if (!storage || std::ranges::count(event_types, event_name) == 0) return;

    const auto entry = std::make_shared<Log>();
    entry->elapsed_time = TimeUtils::elapsed_in_milliseconds(start_time_);
    entry->data = std::make_shared<LogData>(data);
    storage->log_list.push_back(entry);
}

void LoggingManager::update() {
    if (!storage) return;
    if (TimeUtils::elapsed_in_milliseconds(last_updated_time_) > batch_milliseconds) {
        last_updated_time_ = TimeUtils::now_in_milliseconds();
        submit();
    }
    if (TimeUtils::elapsed_in_milliseconds(last_track_updated_time_) >= scene_playing_milliseconds) {
        last_track_updated_time_ = TimeUtils::now_in_milliseconds();
        on_enduser_track("scene_playing", LogData("scene_playing", PelloraMedia::active_media));
    }
}

void LoggingManager::submit() {
    ++submit_count;
    if (ConfigManager::get_instance().offline() || storage->log_list.empty()) return;

    sign(*storage);
    storage->viewing_id = concat(storage->package_hash, '_', storage->partial_viewing_id);
    post(&ConfigManager::AppConfig::logging_api_url, JsonFill::instance_to_json_string(*storage));
    storage->log_list.clear();
}

void LoggingManager::on_enduser_track(const std::string& category, const LogData& data) {
    track(category, JsonFill::instance_to_json_string(data));
}

void LoggingManager::on_enduser_track(const std::string& category) {
    track(category, "");
}

void LoggingManager::track(const std::string& category, std::string properties) {
    if (!storage) start();

    LogStorage record;
    record.track_required = true;
    record.track_category = category;
    record.track_properties = std::move(properties);
    sign(record);
    record.partial_viewing_id = storage->partial_viewing_id;
    record.viewing_id = storage->viewing_id;
    record.enduser_id = storage->enduser_id;

    std::string json = JsonFill::instance_to_json_string(record);
    post(&ConfigManager::AppConfig::logging_api_url, json);
    tracking_file::append(std::move(json));
}

void LoggingManager::question_answer(const std::string& question_hash, const std::string& question_text,
                                     const std::string& choice_key, const std::string& choice_text,
                                     const std::string& timing) {
    if (!storage) return;
    QuestionAnswerOption answer;
    answer.question_hash = question_hash;
    answer.timing = timing;
    answer.question_text = question_text;
    answer.choice_key = choice_key;
    answer.choice_text = choice_text;
    answer.package_hash = Core::get_instance().latest_package_hash();
    answer.viewing_id = concat(answer.package_hash, '_', storage->partial_viewing_id);
    answer.enduser_id = storage->enduser_id;
    post(&ConfigManager::AppConfig::answer_api_url, JsonFill::instance_to_json_string(answer));
}

}  // namespace pellora
