#pragma once

#include "core/prelude.h"

namespace pellora::content {

/// Adds the object "Hotspot": the panel that all hotspots share which have none of their own.
SceneObject& add_shared_hotspot_panel(SceneObject& parent);

}  // namespace pellora::content
