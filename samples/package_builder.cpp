/*
 * Collects a project's records in one JSON bundle and the bytes of its files in a map beside it,
 * then writes both as a package folder. The helpers for scenes, models, markers and settings all
 * end in add(), and those with bytes go through file(), which fills the record and the map
 * together. Scenes and links refer to other records by id, and nothing here checks that those ids
 * exist.
 */
#include "samples/package_builder.h"

#include "engine/base/files.h"

namespace pellora {
namespace {

// Keys in `fields` win over those of `record`, which is how callers replace the defaults.
Json merged(Json record, const Json& fields) {
    record.update(fields);
    return record;
}

/// Videos and 3D packages lie at the top of a package, and the rest among its resources.
bool lies_at_top(const Json& files, const std::string& name) {
    // `name` is a key of the media map, so it is matched against hash and extension joined. A name
    // without a record counts as not at the top.
    return std::ranges::any_of(files, [&](const Json& file) {
        const std::string element = file.value("element", "");
        return file.value("hash", "") + file.value("extension", "") == name &&
               (element == "video" || contains(element, "assetbundle"));
    });
}

}  // namespace

PackageBuilder::PackageBuilder(const std::string& title, const std::string& id, const std::string& hash,
                               const std::string& app_id)
    : bundle(
          {{"_id", "bundle1"},
           {"user", "user1"},
           {"project", id},
           {"app_id", app_id},
           {"package_hash", "package123"},
           {"project_hash", hash},
           {"data",
            {{"project",
              {{"_id", id}, {"hash", hash}, {"user", "user1"}, {"app_product_name", title}, {"language", "en"}}}}}}) {}

PackageBuilder& PackageBuilder::add(const std::string& list, Json record) {
    // A list that is not there yet starts as null, which has size 0 and becomes an array at
    // push_back. The first hotspot without an id is thus "hotspots_0".
    Json& records = bundle["data"][list];
    if (!record.contains("_id")) record["_id"] = concat(list, "_", records.size());
    records.push_back(std::move(record));
    return *this;
}

// A second file with the same hash and extension replaces the bytes but still adds a record.
PackageBuilder& PackageBuilder::file(const std::string& id, const std::string& element, const std::string& extension,
                                     std::string bytes, Json fields) {
    const Json record = merged({{"_id", id},
                                {"hash", id},
                                {"name", id + extension},
                                {"safe_name", id + extension},
                                {"element", element},
                                {"extension", extension},
                                {"size", bytes.size()}},
                               fields);
    // The hash is read back from the record because `fields` may have replaced it, and
    // write_package finds the record by it. The bytes are moved only now, after their size was
    // taken.
    media[record.value("hash", id) + extension] = std::move(bytes);
    return add("files", record);
}

PackageBuilder& PackageBuilder::picture(const std::string& id, const Bitmap& bitmap) {
    return file(id, "image", ".png", bitmap.encode_png());
}

PackageBuilder& PackageBuilder::scene(const std::string& id, Color color, Json fields) {
    return scene(id, Bitmap({64, 32}, color), std::move(fields));
}

PackageBuilder& PackageBuilder::scene(const std::string& id, const Bitmap& panorama, Json fields) {
    const std::string file_id = id + "_picture";
    picture(file_id, panorama);
    // Counted before the scene is added, so scenes get 0, 1, 2 and so on, unless `fields` says
    // otherwise.
    const auto order = bundle["data"]["medias"].size();
    return add("medias",
               merged({{"_id", id}, {"hash", id}, {"label", id}, {"order", order}, {"file", file_id}}, fields));
}

PackageBuilder& PackageBuilder::model(const std::string& id, const std::string& extension, std::string bytes,
                                      const std::string& element) {
    // Two records: the package itself, which has no bytes and so leaves no .zip in the folder, and
    // below it the bundle, tied to it by "parent". Scenes name the first one.
    add("files", {{"_id", id}, {"hash", id}, {"name", id}, {"element", "model"}, {"extension", ".zip"}});
    return file(id + "_bundle", element, extension, std::move(bytes), {{"parent", id}, {"rendition_id", "android"}});
}

PackageBuilder& PackageBuilder::model_scene(const std::string& id, Json fields) {
    const auto order = bundle["data"]["medias"].size();
    return add("medias", merged({{"_id", id},
                                 {"hash", id},
                                 {"label", id},
                                 {"order", order},
                                 {"element", "model"},
                                 {"file", id},
                                 {"offset_y", 90}},
                                fields));
}

PackageBuilder& PackageBuilder::marker(const std::string& list, const std::string& id, const std::string& scene,
                                       Vec2 percent, Json fields) {
    return add(
        list,
        merged(
            {{"_id", id}, {"hash", id}, {"media", scene}, {"offset_x_ratio", percent.x}, {"offset_y_ratio", percent.y}},
            fields));
}

PackageBuilder& PackageBuilder::link(const std::string& id, const std::string& from, const std::string& to,
                                     Vec2 percent, Json fields) {
    // The destination is merged first, so `fields` can replace it as well as the marker's own
    // keys.
    return marker("links", id, from, percent, merged({{"destination", to}}, fields));
}

PackageBuilder& PackageBuilder::setting(int branding_level_id, Json value) {
    const Json record{{"branding_level_id", branding_level_id}};
    if (value.is_object()) return add("brandings", merged(record, value));
    // True becomes {"enable": true}, while 5 or a string goes under "text" with its JSON type
    // kept.
    return add("brandings", merged(record, {{value.is_boolean() ? "enable" : "text", value}}));
}

// Throws at the first file that cannot be written, and leaves those already written in place.
void PackageBuilder::write_package(const std::filesystem::path& folder) const {
    const auto write = [](const std::filesystem::path& path, std::string_view bytes) {
        if (const auto written = files::write(path, bytes); !written) throw std::runtime_error(written.error());
    };
    write(folder / "bundle.txt", bundle.dump());
    if (!settings.empty()) write(folder / "settings.toml", settings);
    for (const auto& [name, bytes] : media) {
        // The list is looked up only when there are media, so a bundle without files can be
        // written too.
        write(lies_at_top(bundle.at("data").at("files"), name) ? folder / name : folder / "files/nofilter" / name,
              bytes);
    }
}

}  // namespace pellora
