// make_samples FOLDER WIDTH: writes each sample project into a folder of its own.

#include "samples/samples.h"

int main(int argc, char** argv) {
    using namespace pellora;
    const auto width = argc == 3 ? parse_int(argv[2]) : std::nullopt;
    if (!width) return log::error("usage: make_samples FOLDER WIDTH"), 2;

    const std::pair<const char*, Result<PackageBuilder>> projects[] = {
        {"tour", samples::make_tour(*width)},
        {"shop", samples::make_shop()},
    };
    for (const auto& [name, project] : projects) {
        // Both projects are already built here, yet a failed one ends the program before its old
        // folder is touched. Projects earlier in the list have been written by then. The exit code
        // is 1, against 2 for wrong arguments.
        if (!project) return log::error(name, ": ", project.error()), 1;
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / name;
        std::filesystem::remove_all(folder);
        project->write_package(folder);
    }
}
