/*
 * Reads sample models from the installed test package and turns them into zips or altered glTF
 * documents, all in memory. A model that cannot be read ends the test with an exception.
 */
#include "support/test_models.h"

#include <zip.h>

#include "engine/base/files.h"

namespace pellora {

std::string test_model(const std::filesystem::path& name) {
    const auto bytes = files::read(test_models / name);
    if (!bytes) throw std::runtime_error(bytes.error());
    return *bytes;
}

std::string zipped_test_models(const std::vector<std::filesystem::path>& names) {
    engine::zip::Entries entries;
    // Folders are dropped from the names, so of two files with the same name the later one stays.
    for (const auto& name : names) entries[name.filename()] = test_model(name);
    return zip_of(entries);
}

std::string zip_of(const engine::zip::Entries& entries) {
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    // Closing the archive releases its source; this extra reference keeps the finished bytes
    // readable until zip_source_free.
    zip_source_keep(memory);
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, nullptr);
    for (const auto& [name, bytes] : entries) {
        // The bytes are not copied and are read only by zip_close, so `entries` must stay
        // unchanged until then.
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
    }
    zip_close(archive);

    zip_stat_t status;
    zip_source_stat(memory, &status);
    std::string bytes(status.size, '\0');
    zip_source_open(memory);
    zip_source_read(memory, bytes.data(), bytes.size());
    zip_source_close(memory);
    zip_source_free(memory);
    return bytes;
}

Json gltf_with(Json nodes) {
    Json document = Json::parse(test_model("glTF2/BoxTextured-glTF-Embedded/BoxTextured.gltf"));
    document["nodes"] = std::move(nodes);
    return document;
}

}  // namespace pellora
