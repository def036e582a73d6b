#pragma once

#include "core/prelude.h"

namespace pellora {

class PelloraProject;

/// Finds the project bundles that are stored on the device.
class BundleFileManager {
public:
    static BundleFileManager& get_instance() { return singleton<BundleFileManager>(); }

    void init() { update_file_paths(); }
    void update_file_paths() { file_paths = get_bundle_files_list(); }

    /// The full paths of the files in the SD card's files folder, then of those in the data folder.
    std::vector<std::string> get_all_files_list() const;
    std::vector<std::string> get_bundle_files_list() const;

    /// One project for each of `file_paths` that can be read. The bundle loader is left holding the last.
    std::vector<std::shared_ptr<PelloraProject>> load_and_create_projects() const;

    std::vector<std::string> file_paths;
};

}  // namespace pellora
