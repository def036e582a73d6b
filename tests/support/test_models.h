#pragma once

#include <nlohmann/json.hpp>

#include "core/prelude.h"
#include "engine/assets/zip.h"
#include "engine/base/json.h"

namespace pellora {

/// Where the package assimp-testmodels has its files.
inline const std::filesystem::path test_models = "/usr/share/assimp/models";

/// The content of one of those files.
std::string test_model(const std::filesystem::path& name);
/// A zip of those files, each under its own file name.
std::string zipped_test_models(const std::vector<std::filesystem::path>& names);
std::string zip_of(const zip::Entries& entries);

/// A glTF file whose scene is the first of `nodes`. A node with "mesh": 0 is a textured cube, 1 across.
Json gltf_with(Json nodes);

}  // namespace pellora
