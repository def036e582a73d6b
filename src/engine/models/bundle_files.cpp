/*
 * Serves file contents by path from entries in memory and, where a folder is given, from the disk
 * below it. `at` wants the tidied path itself, while `find` falls back to `match` on the last part
 * of the path.
 */
#include "engine/models/bundle_files.h"

#include "engine/base/files.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

// " maps\wood\..\oak.png" becomes "maps/oak.png", so different spellings of one path meet in the
// same entry.
files::Path tidy(std::string_view path) {
    return files::Path(replace_all(trim(path), "\\", "/")).lexically_normal();
}

}  // namespace

const std::string* BundleFiles::at(std::string_view path) {
    const std::string name = tidy(path);
    if (!entries_.contains(name) && !folder_.empty() && files::is_inside(folder_ / name, folder_)) {
        // What is read from disk becomes an entry, so the next lookup finds it in memory and
        // `paths` lists it too.
        if (auto bytes = files::read(folder_ / name)) entries_[name] = std::move(*bytes);
    }
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : &found->second;
}

std::optional<std::string> BundleFiles::match(std::string_view name, const std::vector<std::string>& paths) {
    using Spelling = files::Path (*)(const files::Path&);
    static constexpr Spelling spellings[] = {[](const files::Path& path) { return path; },
                                             [](const files::Path& path) { return path.filename(); },
                                             [](const files::Path& path) { return path.stem(); }};
    // Each spelling is tried on all paths before the next one. For "tree.glb" an entry "tree.glb"
    // therefore wins over an earlier "old/Tree.glb".
    for (const Spelling spell : spellings) {
        for (const std::string& path : paths) {
            if (to_lower(spell(path).string()) == to_lower(name)) return path;
        }
    }
    return {};
}

const std::string* BundleFiles::find(std::string_view path) {
    if (const std::string* exact = at(path)) return exact;
    const std::string name = tidy(path).filename();
    // With no match the bare name is still tried, which can find a file directly in the folder
    // that has not been read yet.
    return at(match(name, paths()).value_or(name));
}

std::vector<std::string> BundleFiles::paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : entries_) paths.push_back(path);
    return paths;
}

}  // namespace engine
