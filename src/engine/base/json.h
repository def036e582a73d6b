#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// Objects keep their keys in insertion order. Include <nlohmann/json.hpp> only where documents are handled: it is
/// slow to compile.
using Json = nlohmann::ordered_json;

}  // namespace engine
