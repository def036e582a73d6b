#pragma once

#include "core/prelude.h"

namespace pellora {

/// Browses the device's folders, one at a time, for local videos.
class file_finder : public Object {
public:
    /// The folder shown; all finders share it.
    static inline std::string current_path = "/sdcard/Download";
    /// What stands in for a folder that does not exist, in this order.
    static inline std::string default_path = "/sdcard/Download", emergency_path = "/sdcard";

    /// Lists `current_path`. `filter` holds endings such as "mp4,mkv"; empty lists every file.
    explicit file_finder(std::string filter = {});

    /// Full paths, sorted.
    std::vector<std::string> files, directories;
    std::string filter;
    std::vector<std::string> filters;
    bool hide_dot_folder = true;

    /// Lists that folder and makes it the current one; ".." goes up.
    void find(const std::string& path, bool relative = true);
    void up();
    std::string get_full_path(const std::string& partial_path) const { return Combine(current_path, partial_path); }

    static bool Exists(const std::string& path);
    /// A name that begins with '/' replaces the base.
    static std::string Combine(const std::string& base, const std::string& name);
};

}  // namespace pellora
