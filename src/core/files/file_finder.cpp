#include "core/files/file_finder.h"

#include "core/files/file_io_local.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

/// Without dots or a trailing '/', so that it has a parent to go up to.
fs::path tidy(const fs::path& folder) {
    const fs::path path = folder.lexically_normal();
    return path.has_filename() ? path : path.parent_path();
}

}  // namespace

file_finder::file_finder(std::string filter) : filter(std::move(filter)) {
    if (!this->filter.empty()) filters = split(this->filter, ",");
    emergency_path = file_io_local::get_instance().get_external_storage_path();
    find(current_path);
}

void file_finder::find(const std::string& path, bool relative) {
    if (path == "..") return up();

    fs::path folder = relative ? get_full_path(path) : path;
    if (!files::is_folder(folder)) folder = default_path;
    if (!files::is_folder(folder)) folder = emergency_path;
    folder = tidy(folder);

    std::error_code error;
    fs::directory_iterator entry(folder, error);
    if (error) return;
    files.clear();
    directories.clear();
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const std::string name = to_lower(entry->path().filename().string());
        if (files::is_folder(entry->path())) {
            if (!hide_dot_folder || !name.starts_with('.')) directories.push_back(entry->path());
        } else if (filters.empty() ||
                   std::ranges::any_of(filters, [&](auto& ending) { return name.ends_with(ending); })) {
            files.push_back(entry->path());
        }
    }
    std::ranges::sort(files);
    std::ranges::sort(directories);
    current_path = folder;
}

void file_finder::up() {
    const fs::path folder = tidy(current_path);
    if (folder.has_relative_path()) find(folder.parent_path(), false);
}

bool file_finder::Exists(const std::string& path) {
    return files::is_file(path);
}

std::string file_finder::Combine(const std::string& base, const std::string& name) {
    return name.empty() ? base : (fs::path(base) / name).string();
}

}  // namespace pellora
