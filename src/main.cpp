#include <cstdio>

#include "core/startup/launch.h"
#include "engine/host/engine.h"
#include "engine/host/host.h"

namespace {

/// A bad option, setting or package, or no display: one line on stderr, and this status.
constexpr int cannot_start = 2;

int fail(const std::string& reason) {
    std::fprintf(stderr, "pellora: %s\n", reason.c_str());
    return cannot_start;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pellora;

    const auto options = parse_command_line(argc, argv, "Pellora, a player for 360-degree and VR projects");
    if (!options) return fail(options.error());
    if (!options->help.empty()) return std::fputs(options->help.c_str(), stdout) == EOF;

    const auto package = options->package.empty() ? host::program_folder() / "samples/tour" : options->package;
    const auto configured = launch::configure(package, options->settings);
    if (!configured) return fail(configured.error());

    const auto engine = Engine::start({
        .title = "Pellora",
        .window_size = options->size,
        .fullscreen = options->fullscreen,
        .package = package,
        .data = options->data.empty() ? launch::default_data_folder(package) : options->data,
    });
    if (!engine) return fail(engine.error());

    launch::begin();
    // A path given relative to where the player was started, as a file manager would hand it over: whole.
    if (!options->file.empty()) host::open_file(std::filesystem::absolute(options->file));
    (*engine)->run();
}
