/*
 * Implements the free functions of screen:: and host:: as thin calls on the current Window, the
 * Frame and HostState. Those of screen:: that go through Window::current() need an open window, as
 * the pointer is not checked.
 */
#include "engine/host/host.h"

#include <sys/utsname.h>

#include <fstream>

#include "engine/base/strings.h"
#include "engine/host/host_state.h"
#include "engine/host/window.h"
#include "engine/render/frame.h"

namespace engine::screen {

Size size() {
    return Window::current()->size();
}

float dpi() {
    return Window::current()->dpi();
}

void set_target_frame_rate(int frames_per_second) {
    // Engine::run divides one second by this rate, so it must not fall below 1.
    HostState::get().target_frame_rate = std::max(frames_per_second, 1);
}

int target_frame_rate() {
    return HostState::get().target_frame_rate;
}

void set_anti_aliasing(int samples) {
    Frame::get().set_samples(samples);
}

void keep_awake() {
    Window::current()->keep_awake();
}

void raise() {
    Window::current()->raise();
}

Bitmap capture() {
    return Frame::get().capture();
}

std::int64_t frames_drawn() {
    return Frame::get().frames_drawn();
}

}  // namespace engine::screen

namespace engine::host {
namespace {

utsname system_names() {
    // Cleared first, so that the names are empty texts if uname fails.
    utsname names{};
    uname(&names);
    return names;
}

}  // namespace

const Paths& paths() {
    return HostState::get().paths;
}

std::filesystem::path program_folder() {
    std::error_code error;
    // The link names the running executable: /opt/app/player gives /opt/app. If it cannot be read,
    // the result is an empty path.
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

void quit() {
    // Just sets a flag, which Engine::run looks at before its next step, so the current frame is
    // completed.
    HostState::get().quitting = true;
}

bool is_quitting() {
    return HostState::get().quitting;
}

bool is_headless() {
    return HostState::get().options.headless;
}

std::optional<std::string> take_opened_file() {
    auto& waiting = HostState::get().opened_files;
    if (waiting.empty()) return std::nullopt;
    // Moved out before pop_front destroys the element; paths leave in the order they came.
    std::string path = std::move(waiting.front());
    waiting.pop_front();
    return path;
}

void open_file(std::string path) {
    HostState::get().opened_files.push_back(std::move(path));
}

std::string device_model() {
    std::string model;
    std::getline(std::ifstream("/sys/class/dmi/id/product_name"), model);
    // Where the file is absent or blank, the processor architecture stands in, as in "PC
    // (x86_64)".
    return trim(model).empty() ? concat("PC (", system_names().machine, ")") : trim(model);
}

std::string device_name() {
    return system_names().nodename;
}

std::string operating_system() {
    const utsname names = system_names();
    return concat(names.sysname, " ", names.release);
}

}  // namespace engine::host
