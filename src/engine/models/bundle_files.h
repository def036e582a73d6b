#pragma once

#include <filesystem>
#include <optional>

#include "engine/assets/zip.h"

namespace engine {

/// All that the models of one bundle can read.
class BundleFiles {
public:
    /// With a `folder`, the files below it count as entries too.
    explicit BundleFiles(zip::Entries entries, std::filesystem::path folder = {})
        : entries_(std::move(entries)), folder_(std::move(folder)) {}

    /// The content at a path as a model spells it, or null. It stays valid.
    const std::string* at(std::string_view path);
    /// The path of the entry with that path, file name, or file name without extension, in either case.
    static std::optional<std::string> match(std::string_view name, const std::vector<std::string>& paths);
    /// As `at`, but settles for an entry of that name in another folder: exporters write the paths of their machine.
    const std::string* find(std::string_view path);
    std::vector<std::string> paths() const;

private:
    zip::Entries entries_;
    std::filesystem::path folder_;
};

}  // namespace engine
