/*
 * Finds resources by type and path. `detail::load` tries the instances still in use, then a file,
 * then a factory from the table that `detail::define` fills. `find_file` and `load_text` use only
 * the file part, which goes through folder listings kept in the `Library` singleton. None of these
 * maps has a lock.
 */
#include "engine/assets/resources.h"

#include <map>
#include <unordered_map>

#include "engine/base/files.h"
#include "engine/base/singleton.h"
#include "engine/host/host.h"

namespace engine::resources {
namespace {

namespace fs = std::filesystem;
using Key = std::pair<std::type_index, std::string>;

// Built on first use, so definitions that run at startup find it ready in whatever order they
// come.
std::map<Key, detail::Factory>& factories() {
    static std::map<Key, detail::Factory> defined;
    return defined;
}

struct Library {
    /// A folder's files by name, with and without extension. Both roots are read-only, so each is listed once for
    /// as long as its time stamp stays.
    struct Listing {
        fs::file_time_type stamp;
        std::unordered_map<std::string, fs::path> files;
    };
    std::map<fs::path, Listing> listings;
    // Weak, so that a resource goes with its last user. The expired entry stays until the same key
    // is loaded again.
    std::map<Key, std::weak_ptr<void>> in_use;
    /// What code has made is small, and slow to make again.
    std::map<Key, std::shared_ptr<void>> made;

    // A folder's time stamp changes when files are added, removed or renamed, and only then is it
    // listed again. A folder that does not exist gives nothing.
    std::optional<fs::path> find(const fs::path& path) {
        std::error_code error;
        const auto stamp = fs::last_write_time(path.parent_path(), error);
        if (error) return std::nullopt;
        auto [entry, is_new] = listings.try_emplace(path.parent_path());
        Listing& listing = entry->second;
        if (is_new || listing.stamp != stamp) listing = {stamp, list(path.parent_path())};
        const auto found = listing.files.find(path.filename());
        return found == listing.files.end() ? std::nullopt : std::optional(found->second);
    }

    static std::unordered_map<std::string, fs::path> list(const fs::path& folder) {
        std::unordered_map<std::string, fs::path> files;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            if (!entry.is_regular_file(error)) continue;
            // A full name always wins over a stem: with "wood" and "wood.png" in a folder, "wood"
            // names the first, in whichever order they are listed. Between "wood.png" and
            // "wood.jpg" the first one listed gets the stem, and that order is not specified.
            files[entry.path().filename()] = entry.path();
            files.try_emplace(entry.path().stem(), entry.path());
        }
        return files;
    }
};

}  // namespace

std::optional<fs::path> find_file(std::string_view path) {
    // Normalised before the check, so that "a/../../b" shows itself as "../b" and is refused,
    // while "a/../b" is simply "b".
    const fs::path relative = fs::path(path).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
    for (const fs::path& root : {host::paths().package, host::paths().program / "resources"}) {
        // Joined to an empty root, the path would be looked up in the working directory.
        if (root.empty()) continue;
        if (auto file = singleton<Library>().find(root / relative)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> load_text(std::string_view path) {
    const auto file = find_file(path);
    if (!file) return std::nullopt;
    auto text = files::read(*file);
    return text ? std::optional(std::move(*text)) : std::nullopt;
}

void detail::define(std::type_index type, std::string path, Factory factory) {
    // A later definition of the same type and path replaces the earlier one.
    factories().insert_or_assign({type, std::move(path)}, std::move(factory));
}

std::shared_ptr<void> detail::load(std::type_index type, std::string_view path, FileLoader from_file, bool shared) {
    Library& library = singleton<Library>();
    const Key key{type, path};
    // Types that are not shared are never entered here, so each of their loads makes a new
    // instance.
    if (const auto known = library.in_use.find(key); known != library.in_use.end()) {
        if (auto resource = known->second.lock()) return resource;
    }

    std::shared_ptr<void> resource;
    if (const auto file = from_file ? find_file(path) : std::nullopt) resource = from_file(*file);
    // Reached also when a file was found but `from_file` gave null, so a definition stands in for
    // a file that cannot be read.
    if (const auto factory = factories().find(key); !resource && factory != factories().end()) {
        resource = factory->second();
        // This strong reference keeps the entry in `in_use` alive, so the factory does not run
        // again for this key once it has made something.
        if (shared) library.made[key] = resource;
    }
    if (resource && shared) library.in_use[key] = resource;
    return resource;
}

}  // namespace engine::resources
