/*
 * Parses the JSON of a glTF or GLB file and walks each scene's nodes into a tree of `extras`. The
 * limits on depth and the check for a true tree apply to every scene, also to those that are not
 * returned.
 */
#include "engine/models/gltf_outline.h"

#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/base/json.h"

namespace engine {
namespace {

/// The JSON of a GLB file is its first chunk.
std::string_view json_part(std::string_view file) {
    constexpr std::size_t length_offset = 12, text_offset = 20;
    // Anything without the GLB mark, or too short for its headers, is handed on as plain JSON
    // text.
    if (!file.starts_with("glTF") || file.size() < text_offset) return file;
    std::uint32_t length = 0;
    std::memcpy(&length, file.data() + length_offset, sizeof length);
    // `substr` cuts a length that reaches past the end of the file down to what is there.
    return file.substr(text_offset, length);
}

const Json& member(const Json& object, const char* key) {
    // One shared null stands in for an absent key. Looping over it does nothing and it is not an
    // array, so callers need no test of their own.
    static const Json none;
    return object.contains(key) ? object[key] : none;
}

class Reader {
public:
    explicit Reader(const Json& nodes) : nodes_(nodes) {}

    /// False when a node is missing, is reached twice or lies too deep.
    bool read(const Json& node, const char* children_key, int depth, GltfOutline& outline) {
        if (depth > GltfOutline::max_depth) return false;
        if (const Json& extras = member(node, "extras"); extras.is_object()) outline.extras = extras.dump();
        for (const Json& entry : member(node, children_key)) {
            // The first test turns away negative numbers, fractions and text before the value is
            // used as an index.
            if (!entry.is_number_unsigned() || entry >= nodes_.size()) return false;
            const std::size_t index = entry;
            // The set spans the whole walk of one scene, so it catches both a cycle and a node
            // with two parents. A new Reader for each scene lets scenes share nodes.
            if (!seen_.insert(index).second) return false;
            if (!read(nodes_[index], "children", depth + 1, outline.children.emplace_back())) return false;
        }
        return true;
    }

private:
    const Json& nodes_;
    std::set<std::size_t> seen_;
};

}  // namespace

Result<GltfOutline> GltfOutline::read(std::string_view file) {
    bool too_deep = false;
    // Once the limit is passed the flag stays set and the parser drops what follows. The last
    // argument of `parse` turns exceptions off; malformed text then ends as a value that is no
    // object.
    const auto watch_depth = [&](int depth, Json::parse_event_t, Json&) { return !(too_deep |= depth > max_depth); };
    const Json document = Json::parse(json_part(file), watch_depth, false);
    if (too_deep || !document.is_object()) return Error{"it is not a glTF document"};

    const Json &nodes = member(document, "nodes"), &scenes = member(document, "scenes");
    // The first version of the format has objects here, and carries no components.
    if (!nodes.is_array() || !scenes.is_array()) return GltfOutline();

    const Json& chosen = member(document, "scene");
    GltfOutline outline;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        GltfOutline scene;
        if (!Reader(nodes).read(scenes[i], "nodes", 0, scene)) return Error{"its nodes do not form a tree"};
        // The first scene stands unless "scene" names another, so a missing or unfitting choice
        // falls back to it.
        if (i == 0 || chosen == i) outline = std::move(scene);
    }
    if (outline.children.size() != 1) return outline;
    // The lone node takes the scene's place as root, and inherits the scene's `extras` only if it
    // has none.
    if (outline.children[0].extras.empty()) outline.children[0].extras = outline.extras;
    return std::move(outline.children[0]);
}

}  // namespace engine
