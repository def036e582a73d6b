#pragma once

#include "engine/base/json.h"
#include "model/bundle/bundle.h"

namespace pellora {

/// The lists of a bundle once more, as JSON shapes.
class PelloraBundleDataReader : public Object {
public:
    Records<PelloraMediaReader> medias;
    Records<PelloraHotspotReader> hotspots;
    Records<PelloraLinkReader> links;
    Records<PelloraActionReader> actions;
    Records<PelloraMeshReader> meshes;
    Records<PelloraInputReader> inputs;
    Records<PelloraBrandingReader> brandings;
    Records<PelloraFolderReader> folders;
    Records<PelloraEffectReader> effects;
    Records<PelloraQuestionReader> questions;
    Records<PelloraTranslationReader> translations;
    Records<PelloraBrandingReader> global_brandings;
};

class PelloraBundleReader : public Object {
public:
    std::string _id, version_timestamp, version_viewer, version_app;
    std::shared_ptr<PelloraBundleDataReader> data;
};

/// A bundle text read both ways: into records, whose references are still unset, and into the shapes that name them.
/// Both have their `data`.
struct ParsedBundle {
    static Result<ParsedBundle> parse(std::string_view text);
    /// Only the files, which is much less work.
    static Result<Records<PelloraFile>> parse_files(std::string_view text);

    std::shared_ptr<PelloraBundle> bundle;
    std::shared_ptr<PelloraBundleReader> reader;
    /// The text as JSON, with its "data" object.
    std::shared_ptr<const Json> document;
};

}  // namespace pellora
