#pragma once

#include "core/prelude.h"

namespace pellora {

class PelloraFile;

/// Reports failed videos and downloads to the console.
class IncidentManager {
public:
    /// A text that is not filled travels as null.
    struct Incident : Object {
        using MaybeText = std::optional<std::string>;

        /// Reads the facts of the project and the device.
        Incident();

        void fill_file(const PelloraFile& failed);
        void fill_error_message(std::string message) { error_message = std::move(message); }

        std::string incident_type;
        MaybeText error_message, user, project, task, platform, package_hash;
        bool is_dynamic = false;

        // Memory is in megabytes, the frequency in megahertz.
        std::string device_model, device_name, device_type;
        std::string graphics_device_name, graphics_device_type, graphics_device_vendor, graphics_device_version;
        int graphics_memory_size = 0, graphics_shader_level = 0, max_texture_size = 0;
        std::string npot_support, operating_system, operating_system_family;
        int processor_count = 0, processor_frequency = 0, supported_render_target_count = 0, system_memory_size = 0;

        MaybeText file, contents_path;
        bool online = false, download = false;
        MaybeText element;
        int width = 0, height = 0, bitrate = 0;
        float duration = 0;
        std::int64_t size = 0;
        MaybeText format, video_format, video_profile;
    };

    static IncidentManager& get_instance() { return singleton<IncidentManager>(); }

    /// With `notify_user`, "on_incident_occurred" is executed with the incident.
    void report_video(const PelloraFile* file, std::string incident_type, std::string error_message, bool notify_user);

    /// Null until the first.
    std::shared_ptr<Incident> latest_incident;
};

}  // namespace pellora
