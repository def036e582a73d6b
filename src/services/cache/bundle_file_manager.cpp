#include "services/cache/bundle_file_manager.h"

#include <algorithm>
#include <regex>

#include "core/core.h"
#include "core/files/file_io_local.h"
#include "model/console/project.h"
#include "model/data_manager.h"

namespace pellora {
namespace {

std::vector<std::string> files_in(const std::string& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    if (error) log::debug("Directory not found. ", folder);

    std::vector<std::string> paths;
    for (; entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (files::is_file(entry->path())) paths.push_back(entry->path());
    }
    std::ranges::sort(paths);
    return paths;
}

Result<std::shared_ptr<PelloraProject>> load_project(const std::string& path) {
    const auto text = file_io_local::get_instance().ReadText(path);
    if (!text) return Error{text.error()};
    DataManager& data = DataManager::get_instance();
    if (!data.init_customizes_with_bundle(*text) || !data.project) return Error{"it holds no project"};
    data.project->external_bundle_path = path;
    return data.project;
}

}  // namespace

std::vector<std::string> BundleFileManager::get_all_files_list() const {
    auto paths = files_in(file_io_local::get_instance().get_sdcard_files_path());
    std::ranges::move(files_in(Core::get_instance().persistent_data_path), std::back_inserter(paths));
    return paths;
}

std::vector<std::string> BundleFileManager::get_bundle_files_list() const {
    static const std::regex bundle_name(R"(bundle(_[0-9a-zA-Z]+)?\.txt)");
    auto paths = get_all_files_list();
    std::erase_if(paths, [](const std::string& path) { return !std::regex_search(path, bundle_name); });
    return paths;
}

std::vector<std::shared_ptr<PelloraProject>> BundleFileManager::load_and_create_projects() const {
    std::vector<std::shared_ptr<PelloraProject>> projects;
    for (const std::string& path : file_paths) {
        log::debug("path: ", path);
        const auto project = load_project(path);
        if (!project) {
            log::warning("Skipping the stored bundle ", path, ": ", project.error());
        } else if ((*project)->ensure_offline_play()) {
            projects.push_back(*project);
        }
    }
    log::debug("Loaded project count: ", projects.size());
    return projects;
}

}  // namespace pellora
