/*
 * Reaches the desktop through other programs, SDL and the kernel. Opening a URL is a case of
 * starting a program, with xdg-open as the handler. Nothing here keeps state between calls.
 */
#include "engine/host/desktop.h"

#include <SDL.h>
#include <linux/wireless.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/net/network.h"

namespace engine::desktop {

bool has_program(const std::string& program) {
    // Folders can carry the execute permission too, hence the check for a file.
    const auto runs = [](const files::Path& path) { return files::is_file(path) && access(path.c_str(), X_OK) == 0; };
    // As in a shell, a name with a slash is a path and skips the search.
    if (contains(program, "/")) return runs(program);
    const char* search_path = std::getenv("PATH");
    return std::ranges::any_of(split(search_path ? search_path : "", ":"),
                               [&](const std::string& folder) { return runs(files::Path(folder) / program); });
}

Result<> start_program(const std::string& program, const std::vector<std::string>& arguments) {
    // The pointers borrow from the caller's strings, which outlive the spawn call. The list starts
    // with the program's own name and must end with a null.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // It must not keep the player's ports open.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t child = 0;
    // posix_spawnp returns its error code instead of setting errno.
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return Error{concat("cannot start ", program, ": ", std::strerror(error))};
    // An ended child stays a zombie until it is waited for, so a detached thread does that. Its
    // exit status is dropped.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return {};
}

Result<> open_url(const std::string& url) {
    // A leading dash would make xdg-open read the text as an option.
    if (url.empty() || url.starts_with('-')) return Error{"not a URL"};
    return start_program("xdg-open", {url});
}

void set_clipboard(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

std::string wifi_name() {
    // The socket carries no traffic; the ioctl just needs a descriptor.
    const int channel = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (channel < 0) return {};
    char name[IW_ESSID_MAX_SIZE + 1] = {};
    for (const network::Address& address : network::addresses()) {
        iwreq request{};
        // Copying one character less than the field holds keeps the final zero of the cleared
        // request.
        address.interface.copy(request.ifr_name, IFNAMSIZ - 1);
        request.u.essid = {name, IW_ESSID_MAX_SIZE, 0};
        if (ioctl(channel, SIOCGIWESSID, &request) == 0 && name[0]) break;
    }
    close(channel);
    return name;
}

}  // namespace engine::desktop
