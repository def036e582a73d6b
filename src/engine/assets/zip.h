#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/result.h"

/// Zip archives. Everything here blocks, so it belongs on a worker.
namespace engine::zip {

/// Whether `bytes` begin as an archive does.
bool is_archive(std::string_view bytes);
/// Whether an entry's name stays below the folder it is joined to.
bool is_safe_name(std::string_view name);

/// The content of each file by its name in the archive, such as "textures/wood.png".
using Entries = std::map<std::string, std::string>;
/// Unpacks into memory. Fails for an unsafe name, and when the content is more than `max_bytes` in all.
Result<Entries> read(std::string_view archive, std::size_t max_bytes = std::size_t{1} << 30);

/// Is told the fraction done, and cancels the work by answering false.
using Progress = std::function<bool(float)>;
/// Writes the entry called `name`, in whichever folder of the archive, to `folder` / `name`; whole or not at all.
Result<> extract(const std::filesystem::path& archive, const std::string& name, const std::filesystem::path& folder,
                 const Progress& progress = {});

}  // namespace engine::zip
