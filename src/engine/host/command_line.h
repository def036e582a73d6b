#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/result.h"

namespace engine {

/// Keys and their values as text, in the order given.
using SettingList = std::vector<std::pair<std::string, std::string>>;

struct CommandLine {
    std::filesystem::path package, data;
    SettingList settings;
    Size size{1280, 720};
    bool fullscreen = false;
    std::string file;
    /// Set when the user only asked for this.
    std::string help;
};

/// An error is one line for the user.
Result<CommandLine> parse_command_line(int argc, const char* const* argv, const std::string& description);

/// The top-level keys of a TOML file.
Result<SettingList> read_settings_file(const std::filesystem::path& file);

}  // namespace engine
