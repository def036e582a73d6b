#pragma once

#include <string>

namespace engine::host {

/// The machine, for reports. Memory is in megabytes, the frequency in megahertz; what is unknown is zero.
struct SystemInfo {
    std::string graphics_name, graphics_api, graphics_vendor, graphics_version;
    int graphics_memory = 0, max_texture_size = 0, render_target_count = 0;
    /// Ten times the version of the shading language.
    int shader_level = 0;
    int processor_count = 0, processor_frequency = 0, memory = 0;
};

/// Needs a running engine.
SystemInfo system_info();

inline constexpr const char* device_type = "Desktop";
inline constexpr const char* operating_system_family = "Linux";

}  // namespace engine::host
