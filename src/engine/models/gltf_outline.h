#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace engine {

/// The node tree of a glTF file with the `extras` of each node, which the importer does not pass on whole. As in the
/// importer's tree, the root is the scene itself unless that has a single node.
struct GltfOutline {
    /// Nesting beyond this is refused, before it can exhaust the importer's stack.
    static constexpr int max_depth = 200;

    /// From a glTF or GLB file. Fails when the nodes form no tree.
    static Result<GltfOutline> read(std::string_view file);

    /// JSON text, or empty.
    std::string extras;
    std::vector<GltfOutline> children;
};

}  // namespace engine
