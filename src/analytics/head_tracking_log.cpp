#include "analytics/head_tracking_log.h"

#include "analytics/gaze_samples.h"
#include "core/binding/json_fill.h"
#include "core/core.h"
#include "core/utils/time_utils.h"
#include "device/device_manager.h"
#include "engine/base/files.h"
#include "engine/base/tasks.h"
#include "engine/reflect/reflect.h"
#include "model/files/file.h"
#include "player/scene/media.h"
#include "services/network/aws_utils.h"
#include "vr/stereo/oberlake_head.h"

namespace pellora {
namespace {

constexpr int sample_milliseconds = 500;

struct Sampler {
    /// Null while no log is running.
    std::shared_ptr<Log> logging;
    int start_logged_time = 0, last_logged_time = 0;
    Handle<SceneObject> root_object, head_object;
    Handle<OberlakeHead> head_component;
};

std::string storage_key(const Log& record, DateTime now) {
    const std::string name =
        concat(DateUtils::to_safe_string(now), '_', record.media, '_', DeviceManager::get_instance().get_device_id());
    std::vector<std::string> parts{DateUtils::to_string_with_format(now, "yyyyMM/dd"), record.user, record.project,
                                   name + ".txt"};
    std::erase(parts, "");
    return join(parts, "/");
}

void logging_upload(const Log& record) {
    log::debug("====logging_upload====");
    const DateTime now = DateUtils::utc_now();
    const std::string path = gaze_samples::new_log_path(now), key = storage_key(record, now);
    log::debug(key);
    tasks::run([path, json = JsonFill::instance_to_json_string(record)] { return files::write(path, json); },
               [path, key](const Result<>& written) {
                   if (!written) return log::warning("Cannot save the head-tracking log: ", written.error());
                   AWSUtils::get_instance().upload(path, key);
               });
}

}  // namespace

REFLECT(Sample, Object, FIELD(t), FIELD(head_u), FIELD(head_v));
REFLECT(Log, Object, FIELD(samples), FIELD(user), FIELD(project), FIELD(media), FIELD(created_at), FIELD(date),
        FIELD(uuid), FIELD(file), FIELD(streaming));

void Log::logging_start(SceneObject* root, SceneObject* head, OberlakeHead* head_component, PelloraMedia& scene) {
    Sampler& sampler = singleton<Sampler>();
    sampler.root_object = root;
    sampler.head_object = head;
    sampler.head_component = head_component;
    if (sampler.logging) return;

    Log& record = *(sampler.logging = std::make_shared<Log>());
    record.user = scene.user;
    record.project = scene.project;
    record.media = scene._id;
    record.file = share(scene.file.get());
    record.streaming = scene.streaming;
    record.created_at = DateUtils::to_unixtime(DateUtils::utc_now());
    record.date = DateUtils::to_compact_date_string(DateUtils::utc_now());
    record.uuid = Core::get_instance().device_id;
    sampler.start_logged_time = sampler.last_logged_time = TimeUtils::now_in_milliseconds();
}

void Log::logging_update() {
    Sampler& sampler = singleton<Sampler>();
    if (!sampler.logging || !sampler.root_object || !sampler.head_object) return;
    if (TimeUtils::elapsed_in_milliseconds(sampler.last_logged_time) < sample_milliseconds) return;
    sampler.last_logged_time = TimeUtils::now_in_milliseconds();

    Sample& sample = *sampler.logging->samples.emplace_back(std::make_shared<Sample>());
    sample.t = TimeUtils::elapsed_in_milliseconds(sampler.start_logged_time);
    gaze_samples::aim(sample, *sampler.root_object,
                      *gaze_samples::tracked_object(sampler.head_object, sampler.head_component));
}

void Log::logging_complete() {
    const auto record = std::exchange(singleton<Sampler>().logging, nullptr);
    if (record && !record->samples.empty()) logging_upload(*record);
}

Bitmap Log::loggin_generate() {
    const auto& record = singleton<Sampler>().logging;
    return record ? gaze_samples::heat_map(record->samples) : Bitmap();
}

}  // namespace pellora
