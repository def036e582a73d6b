#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "core/prelude.h"
#include "engine/assets/bitmap.h"
#include "engine/base/json.h"

namespace pellora {

/// Builds a project bundle and its media. Each call adds a record; `fields` adds to or replaces its keys.
class PackageBuilder {
public:
    PackageBuilder(const std::string& title, const std::string& id, const std::string& hash, const std::string& app_id);
    /// With the ids that tests expect.
    PackageBuilder() : PackageBuilder("Test project", "project1", "project123", "com.example.test") {}

    /// To any list of the bundle, by its key: "hotspots", "questions", ...
    PackageBuilder& add(const std::string& list, Json record);
    /// A file record whose id and hash are `id`. `extension` has its dot; `element` is "image", "video", "audio", ...
    PackageBuilder& file(const std::string& id, const std::string& element, const std::string& extension,
                         std::string bytes, Json fields = Json::object());
    PackageBuilder& picture(const std::string& id, const Bitmap& bitmap);

    /// A 360-degree picture scene whose id and label are `id`. The first one added is the first one shown.
    PackageBuilder& scene(const std::string& id, Color color, Json fields = Json::object());
    PackageBuilder& scene(const std::string& id, const Bitmap& panorama, Json fields = Json::object());
    /// The 3D package `id`, with `bytes` as its asset bundle.
    PackageBuilder& model(const std::string& id, const std::string& extension, std::string bytes,
                          const std::string& element = "assetbundle");
    /// A scene that shows the 3D package of the same id, unturned.
    PackageBuilder& model_scene(const std::string& id, Json fields = Json::object());
    /// A marker of `list` in a scene, at percentages of the picture; (50, 50) is straight ahead.
    PackageBuilder& marker(const std::string& list, const std::string& id, const std::string& scene, Vec2 percent,
                           Json fields = Json::object());
    PackageBuilder& link(const std::string& id, const std::string& from, const std::string& to, Vec2 percent = {50, 50},
                         Json fields = Json::object());
    /// A branding setting: a text, number or boolean, or an object with the record's keys.
    PackageBuilder& setting(int branding_level_id, Json value);

    /// Writes "bundle.txt" and the media as a package holds them.
    void write_package(const std::filesystem::path& folder) const;

    Json bundle;
    /// The text of "settings.toml"; empty for none.
    std::string settings;
    /// The media by hash + extension.
    std::map<std::string, std::string> media;
};

}  // namespace pellora
