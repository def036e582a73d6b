#pragma once

#include "core/prelude.h"

namespace engine {
class AssetBundle;
}

namespace pellora {

/// Adds the components that the nodes of a freshly built model ask for in their `extras`; see docs/models.md. What
/// is unknown, or not meant for models, is logged and left out.
void add_carried_components(SceneObject& root, const AssetBundle& bundle);

}  // namespace pellora
