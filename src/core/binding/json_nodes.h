#pragma once

#include <nlohmann/json.hpp>

#include "core/binding/json_fill.h"

/// Views of a document node, for reading a reply that has no class of its own.
namespace pellora::json {

/// The object's own keys and values, in their order; null for a node that is no object.
inline const Json::object_t* Dictionary(const Json& node) {
    return node.get_ptr<const Json::object_t*>();
}

/// The text of each of an object's values, as `JsonFill::json_to_post_data` gives it.
inline std::map<std::string, std::string> PostData(const Json& node) {
    return JsonFill::json_to_post_data(node);
}

}  // namespace pellora::json
