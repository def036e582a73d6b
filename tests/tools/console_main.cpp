// The stand-in console as a program, for trying the editor and the reports without a real console.

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <iostream>

#include "engine/base/strings.h"
#include "engine/host/host.h"
#include "support/console/stand_in_console.h"

namespace {

using namespace engine;
using pellora::StandInConsole;

constexpr int default_port = 8750;
constexpr const char* usage =
    "usage: pellora_console [--port N] [PACKAGE...]  serves package folders as projects until it is interrupted;\n"
    "                                                without any, the sample projects that the build made\n"
    "       pellora_console [--port N] --options     prints the options that point the player at it\n";

/// Those of the folder "samples" beside this program, in the order of their names.
std::vector<std::string> sample_packages() {
    const std::filesystem::path folder = host::program_folder() / "samples";
    std::vector<std::string> packages;
    // With an error code, a missing folder gives an empty iteration instead of an exception, and
    // so ends in the message below.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (std::filesystem::is_regular_file(entry.path() / "bundle.txt")) packages.push_back(entry.path());
    }
    if (packages.empty()) throw std::runtime_error("no sample projects in " + folder.string() + "; build them first");
    // A directory is listed in no particular order; sorting keeps the projects in the same order
    // at each run.
    std::ranges::sort(packages);
    return packages;
}

int print_options(int port) {
    // All options go on one line, as in "--set a=1 --set b=2", ready to be pasted into the
    // player's command line.
    for (const auto& [key, value] : StandInConsole::settings_for(concat("http://127.0.0.1:", port))) {
        std::cout << "--set " << key << '=' << value << ' ';
    }
    std::cout << '\n';
    return 0;
}

int serve(int port, const std::vector<std::string>& packages) {
    // Blocked before the server's threads start, so that only the wait below takes them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    StandInConsole console(port);
    for (const std::string& package : packages) {
        // One package that cannot be added ends the program through the handler in main, rather
        // than serving only the others.
        if (const auto added = console.add_package(package); !added) throw std::runtime_error(added.error());
    }
    std::cout << "Serving " << console.url() << "; log in as \"" << StandInConsole::username
              << "\" with the password \"" << StandInConsole::password << "\". Edits are kept until it stops."
              << std::endl;

    const timespec second{1, 0};
    // The wait gives a negative result when a second passes without a signal, and the body then
    // prints new complaints. A stop signal gives its positive number and ends the loop.
    for (std::size_t shown = 0; sigtimedwait(&stop_signals, nullptr, &second) < 0;) {
        // `shown` outlives each round, so a complaint is printed once: with 2 shown and 5 in the
        // list, those at 2, 3 and 4 follow.
        for (const auto complaints = console.complaints(); shown < complaints.size(); ++shown) {
            std::cerr << "Refused " << complaints[shown] << '\n';
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) try {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::optional<int> port = default_port;
    if (arguments.size() >= 2 && arguments[0] == "--port") {
        // Text that is not a number leaves `port` empty, which fails the three conditions below
        // and ends in the usage text.
        port = parse_int(arguments[1]);
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (port && arguments == std::vector<std::string>{"--options"}) return print_options(*port);
    if (port && arguments.empty()) return serve(*port, sample_packages());
    // The arguments cannot be empty here, because the line above has returned in that case. An
    // unknown option, or "--port" without a number, begins with a dash and falls through to the
    // usage text.
    if (port && !arguments[0].starts_with('-')) return serve(*port, arguments);
    std::cerr << usage;
    return 2;
} catch (const std::exception& error) {
    std::cerr << "pellora_console: " << error.what() << '\n';
    return 2;
}
