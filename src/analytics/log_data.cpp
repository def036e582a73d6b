#include "analytics/logging_manager.h"
#include "core/core.h"
#include "device/device_manager.h"
#include "device/streamer_manager.h"
#include "engine/host/host.h"
#include "engine/host/system_info.h"
#include "engine/reflect/reflect.h"
#include "model/branding/branding.h"
#include "model/files/file.h"
#include "model/records/action.h"
#include "player/scene/media.h"
#include "services/network/ip_manager.h"

namespace pellora {
namespace {

constexpr int viewing_id_length = 10;

}  // namespace

// clang-format off
REFLECT(LoggingManager::LogDataVision, Object, FIELD(key), FIELD(x_grid), FIELD(y_grid));
REFLECT(LoggingManager::LogData, Object,
        FIELD(event_type), FIELD(project_id), FIELD(project_label), FIELD(project_version),
        FIELD(scene_id), FIELD(scene_hash), FIELD(scene_label), FIELD(scene_filename),
        FIELD(marker_id), FIELD(marker_hash), FIELD(marker_type), FIELD(marker_label), FIELD(marker_filename),
        FIELD(marker_action), FIELD(elapsed_time), FIELD(video_time), FIELD(score), FIELD(vision));
REFLECT(LoggingManager::Log, Object, FIELD(elapsed_time), FIELD(log_type), FIELD(data));
REFLECT(LoggingManager::LogStorage, Object,
        FIELD(package_hash), FIELD(viewing_id), FIELD(partial_viewing_id), FIELD(enduser_id), FIELD(user_id),
        FIELD(log_list), FIELD(platform), FIELD(uuid), FIELD(imei), FIELD(device_id), FIELD(operating_system),
        FIELD(device_model), FIELD(device_name), FIELD(device_type),
        FIELD(track_required), FIELD(track_category), FIELD(track_properties),
        FIELD(packaging_method), FIELD(is_editor_mode), FIELD(is_kiosk_mode), FIELD(is_mirroring_mode),
        FIELD(is_mirroring), FIELD(mirroring_ssid), FIELD(mirroring_url), FIELD(local_ip_address),
        FIELD(build_version));
// clang-format on

LoggingManager::LogData::LogData(std::string event, PelloraMedia* scene) : event_type(std::move(event)) {
    if (!scene) return;
    describe(*scene);
    score = scene->score;
    log::debug("media.score: ", score);
}

LoggingManager::LogData::LogData(std::string event, PelloraBase3d& marker)
    : event_type(std::move(event)),
      marker_id(marker._id),
      marker_hash(marker.hash),
      marker_type(marker.get_class_name()),
      marker_label(marker.label),
      marker_filename(marker.image ? marker.image->name : ""),
      score(marker.score) {
    if (const auto* action = dynamic_cast<const PelloraAction*>(&marker)) {
        marker_action = action->method == "phonecall" ? "tel://" + action->phone_number : action->url;
    }
    if (marker.media) describe(*marker.media);
}

LoggingManager::LogData::LogData(std::string event, PelloraMedia* scene, const LogDataVision& cell)
    : event_type(std::move(event)), vision(std::make_shared<LogDataVision>(cell)) {
    if (scene) place_in(*scene);
}

void LoggingManager::LogData::place_in(PelloraMedia& scene) {
    scene_id = scene._id;
    scene_hash = scene.hash;
    elapsed_time = scene.get_elapsed_time();
    video_time = scene.get_video_time();
}

void LoggingManager::LogData::describe(PelloraMedia& scene) {
    place_in(scene);
    project_id = scene.project;
    project_label = PelloraBranding::get_text(branding_id::app_name, true);
    project_version = PelloraBranding::get_text(branding_id::app_version, true);
    scene_label = scene.label;
    if (scene.file) scene_filename = scene.file->name;
}

LoggingManager::LogStorage::LogStorage()
    : partial_viewing_id(DeviceManager::create_random_string(viewing_id_length)),
      uuid(DeviceManager::get_instance().get_device_id()),
      operating_system(host::operating_system()),
      device_model(host::device_model()),
      device_name(host::device_name()),
      device_type(host::device_type) {
    const Core& core = Core::get_instance();
    platform = core.platform;
    device_id = core.device_id;
    packaging_method = core.packaging_method;
    build_version = core.bundle_version_code;
    is_editor_mode = core.enable_editor_mode;
    is_kiosk_mode = core.enable_kiosk;
    is_mirroring_mode = core.enable_mirroring;
    if (PelloraBranding::get_bool(branding_id::log_imei, false)) imei = DeviceManager::get_instance().get_imei();

    if (!is_mirroring_mode) return;
    const auto& streamer = ZividiDivoStreamerManager::get_instance();
    is_mirroring = streamer.is_streaming();
    mirroring_ssid = WifiManager::get_instance().get_ssid();
    mirroring_url = streamer.GetStreamUrl();
    local_ip_address = IPManager::GetIP(ADDRESSFAM::IPv4);
}

}  // namespace pellora
