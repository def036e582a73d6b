#include "analytics/incident_manager.h"

#include "core/config_manager.h"
#include "core/core.h"
#include "core/events/event_manager.h"
#include "engine/host/host.h"
#include "engine/host/system_info.h"
#include "engine/reflect/reflect.h"
#include "model/files/file.h"
#include "services/network/api_manager.h"

namespace pellora {

// clang-format off
REFLECT(IncidentManager::Incident, Object,
        FIELD(incident_type), FIELD(error_message), FIELD(user), FIELD(project), FIELD(task), FIELD(platform),
        FIELD(package_hash), FIELD(is_dynamic), FIELD(device_model), FIELD(device_name), FIELD(device_type),
        FIELD(graphics_device_name), FIELD(graphics_device_type), FIELD(graphics_device_vendor),
        FIELD(graphics_device_version), FIELD(graphics_memory_size), FIELD(graphics_shader_level),
        FIELD(max_texture_size), FIELD(npot_support), FIELD(operating_system), FIELD(operating_system_family),
        FIELD(processor_count), FIELD(processor_frequency), FIELD(supported_render_target_count),
        FIELD(system_memory_size), FIELD(file), FIELD(contents_path), FIELD(online), FIELD(download), FIELD(element),
        FIELD(width), FIELD(height), FIELD(bitrate), FIELD(duration), FIELD(size), FIELD(format), FIELD(video_format),
        FIELD(video_profile));
// clang-format on

IncidentManager::Incident::Incident() {
    const Core& core = Core::get_instance();
    user = core.user_id;
    project = core.project_id;
    platform = core.platform;
    if (const auto config = ConfigManager::get_instance().app_config) package_hash = config->package_hash;

    device_model = host::device_model();
    device_name = host::device_name();
    device_type = host::device_type;
    operating_system = host::operating_system();
    operating_system_family = host::operating_system_family;

    const host::SystemInfo system = host::system_info();
    graphics_device_name = system.graphics_name;
    graphics_device_type = system.graphics_api;
    graphics_device_vendor = system.graphics_vendor;
    graphics_device_version = system.graphics_version;
    graphics_memory_size = system.graphics_memory;
    graphics_shader_level = system.shader_level;
    max_texture_size = system.max_texture_size;
    npot_support = "Full";  // as OpenGL ES 3 demands
    supported_render_target_count = system.render_target_count;
    processor_count = system.processor_count;
    processor_frequency = system.processor_frequency;
    system_memory_size = system.memory;
}

void IncidentManager::Incident::fill_file(const PelloraFile& failed) {
    file = failed._id;
    contents_path = failed.contents_path;
    online = failed.streaming;
    download = failed.download;
    element = failed.element;
    width = failed.width;
    height = failed.height;
    bitrate = failed.bitrate;
    duration = failed.duration;
    size = failed.size;
    format = failed.format;
    video_format = failed.video_format;
    video_profile = failed.video_profile;
}

void IncidentManager::report_video(const PelloraFile* file, std::string incident_type, std::string error_message,
                                   bool notify_user) {
    const auto incident = latest_incident = std::make_shared<Incident>();
    incident->incident_type = std::move(incident_type);
    incident->fill_error_message(std::move(error_message));
    if (file) incident->fill_file(*file);

    if (notify_user) EventManager::get_instance().execute("on_incident_occurred", incident);
    ApiManager::get_instance().post_object("api/platform/incident_report", *incident);
}

}  // namespace pellora
