/*
 * Gathers facts on the graphics driver, processor and memory into one struct, asking OpenGL, SDL
 * and the kernel afresh on each call.
 */
#include "engine/host/system_info.h"

#include <GLES3/gl3.h>
#include <SDL_cpuinfo.h>

#include <fstream>

namespace engine::host {
namespace {

std::string gl_text(GLenum name) {
    // glGetString returns null on an error, from which a std::string must not be built.
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

int gl_number(GLenum name) {
    GLint number = 0;
    glGetIntegerv(name, &number);
    return number;
}

int processor_megahertz() {
    int kilohertz = 0;
    std::ifstream("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") >> kilohertz;
    // The kernel gives kilohertz: 3600000 becomes 3600. An unreadable file leaves 0.
    return kilohertz / 1000;
}

}  // namespace

SystemInfo system_info() {
    // OpenGL ES 3.2 gives a shader_level of 32. graphics_memory is not filled in and stays 0.
    return {.graphics_name = gl_text(GL_RENDERER),
            .graphics_api = "OpenGLES3",
            .graphics_vendor = gl_text(GL_VENDOR),
            .graphics_version = gl_text(GL_VERSION),
            .max_texture_size = gl_number(GL_MAX_TEXTURE_SIZE),
            .render_target_count = gl_number(GL_MAX_DRAW_BUFFERS),
            .shader_level = gl_number(GL_MAJOR_VERSION) * 10 + gl_number(GL_MINOR_VERSION),
            .processor_count = SDL_GetCPUCount(),
            .processor_frequency = processor_megahertz(),
            .memory = SDL_GetSystemRAM()};
}

}  // namespace engine::host
