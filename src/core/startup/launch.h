#pragma once

#include <filesystem>

#include "core/prelude.h"
#include "engine/host/command_line.h"

/// From a package on disk to the first screen.
namespace pellora::launch {

/// Sets `Settings` from the package's "settings.toml", then from `overrides`. Needs no engine. An error is one line
/// for the user.
Result<> configure(const std::filesystem::path& package, const SettingList& overrides);

/// The package's own folder below the user's data home.
std::filesystem::path default_data_folder(const std::filesystem::path& package);

/// Has the running engine load the first screen. When the package's bundle has changed since the last start, the
/// cached one is dropped first.
void begin();

}  // namespace pellora::launch
