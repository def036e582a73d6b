#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/assets/bitmap.h"

/// The window, as the application sees it.
namespace engine::screen {

/// In pixels, which on a dense display are more than the window's points.
Size size();
/// Zero when unknown.
float dpi();
void set_target_frame_rate(int frames_per_second);
int target_frame_rate();
/// Samples per pixel. A software renderer gets none.
void set_anti_aliasing(int samples);
void keep_awake();
/// Brings the window to the front.
void raise();
/// The last finished frame.
Bitmap capture();
/// Grows whenever the picture changes.
std::int64_t frames_drawn();

}  // namespace engine::screen

/// The process and the machine it runs on.
namespace engine::host {

struct Paths {
    /// The folder of the program, with the built-in resources in "resources".
    std::filesystem::path program;
    /// The packaged assets; never written to.
    std::filesystem::path package;
    /// Kept from run to run.
    std::filesystem::path data;
    /// Below `data`; may be emptied between runs.
    std::filesystem::path cache;
};
const Paths& paths();
/// Usable before an engine exists.
std::filesystem::path program_folder();

/// Ends the frame loop after this frame.
void quit();
bool is_quitting();
/// True in tests and benchmarks: no window, no sound card, and a clock that is stepped.
bool is_headless();

/// A path given on the command line or dropped on the window; each is handed out once.
std::optional<std::string> take_opened_file();
void open_file(std::string path);

std::string device_model();
std::string device_name();
std::string operating_system();

}  // namespace engine::host
