#pragma once

#include "core/prelude.h"
#include "engine/base/files.h"

namespace pellora {

/// Text files in the application's own storage: the data folder, or in a kiosk the SD card's "files" folder. An
/// absolute path stands for itself.
class file_io_local {
public:
    static file_io_local& get_instance() { return singleton<file_io_local>(); }

    /// Where additional SD cards are mounted.
    std::string mount_folder = "/storage";

    std::string get_local_path(const std::string& path) const;
    /// As UTF-8, whatever the file's byte-order mark says.
    Result<std::string> ReadText(const std::string& path) const;
    Result<> WriteText(const std::string& path, std::string_view text,
                       files::Access access = files::Access::Everyone) const;
    Result<> AppendText(const std::string& path, std::string_view text) const;
    bool Exists(const std::string& path) const;

    std::string get_data_path() const;
    /// The folder "pellora" of the additional SD card, or else of the external storage.
    std::string get_sdcard_root_path() const;
    std::string get_sdcard_files_path() const;
    std::string get_sdcard_logs_path() const;
    void ensure_sdcard_files_path() const;
    /// Empty when there is none.
    std::string get_additional_sdcard_path() const;
    /// The setting `external_storage`, or a folder below the data folder, which is made when missing.
    std::string get_external_storage_path() const;
};

}  // namespace pellora
