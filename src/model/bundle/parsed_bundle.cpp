/*
 * Reads one JSON text into typed objects through the field tables below. The same document is read
 * twice, into the records and into the readers that later complete them, and is then kept for the
 * loader. Either everything is read or the caller gets the first error, so no half-filled bundle
 * gets out.
 */
#include "model/bundle/parsed_bundle.h"

#include <nlohmann/json.hpp>

#include "core/binding/json_fill.h"
#include "engine/reflect/reflect.h"
#include "model/record_kinds.h"

namespace pellora {

// The statics of `PelloraBundle` stay out of its table, so that no bundle can set them.
REFLECT(PelloraBundle, Object, FIELD(_id), FIELD(version_timestamp), FIELD(version_viewer), FIELD(version_app),
        FIELD(data), FIELD(user), FIELD(project), FIELD(app_id), FIELD(package_hash), FIELD(project_hash), FIELD(mode));
REFLECT(PelloraBundleData, Object, FIELD(project), FIELD(tasks), FIELD(medias), FIELD(hotspots), FIELD(links),
        FIELD(actions), FIELD(meshes), FIELD(inputs), FIELD(brandings), FIELD(files), FIELD(folders), FIELD(effects),
        FIELD(questions), FIELD(translations), FIELD(global_brandings));
REFLECT(PelloraBundleReader, Object, FIELD(_id), FIELD(version_timestamp), FIELD(version_viewer), FIELD(version_app),
        FIELD(data));
REFLECT(PelloraBundleDataReader, Object, FIELD(medias), FIELD(hotspots), FIELD(links), FIELD(actions), FIELD(meshes),
        FIELD(inputs), FIELD(brandings), FIELD(folders), FIELD(effects), FIELD(questions), FIELD(translations),
        FIELD(global_brandings));

namespace {

// Names a single list, so that `parse_files` does not build the other records of the bundle.
struct BundleFiles : Object {
    Records<PelloraFile> files;
};
REFLECT(BundleFiles, Object, FIELD(files));

Result<Json> parse_document(std::string_view text) {
    auto document = JsonFill::parse(text);
    // A "data" that is null or an array is refused like a missing one. Both callers, and later the
    // loader, use `at("data")` or its fields on the strength of this.
    if (document && !(document->contains("data") && document->at("data").is_object())) {
        return Error{"it has no \"data\" object"};
    }
    return document;
}

}  // namespace

Result<ParsedBundle> ParsedBundle::parse(std::string_view text) {
    auto document = parse_document(text);
    if (!document) return Error{document.error()};
    // The document is held as shared and constant, since `BundleLoader` reads it again at the end
    // of the load.
    ParsedBundle parsed{std::make_shared<PelloraBundle>(), std::make_shared<PelloraBundleReader>(),
                        std::make_shared<const Json>(std::move(*document))};
    if (const auto read = JsonFill::fill(*parsed.bundle, *parsed.document); !read) return Error{read.error()};
    if (const auto read = JsonFill::fill(*parsed.reader, *parsed.document); !read) return Error{read.error()};
    return parsed;
}

Result<Records<PelloraFile>> ParsedBundle::parse_files(std::string_view text) {
    const auto document = parse_document(text);
    if (!document) return Error{document.error()};
    BundleFiles data;
    if (const auto read = JsonFill::fill(data, document->at("data")); !read) return Error{read.error()};
    // A member is not moved on return by itself; without `std::move` the list would be copied.
    return std::move(data.files);
}

}  // namespace pellora
