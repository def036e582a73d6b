#pragma once

#include "core/prelude.h"
#include "vr/headset/headset_runtime.h"

// What the viewer points with, as it is seen.

namespace pellora::content {

/// The sorting order of the crosshairs' canvases, over every other canvas in the world.
constexpr int crosshair_order = 500;

/// A crosshair with its gaze ring for each eye, ahead of `head`. Returns the two, left first.
std::array<SceneObject*, 2> add_crosshairs(SceneObject& head);

/// A remote with its laser, pointing along the +z of `anchor`.
void add_controller(SceneObject& anchor, HeadsetRuntime::Hand side);
/// A hand around that remote.
SceneObject& add_hand(SceneObject& anchor, HeadsetRuntime::Hand side);

/// A flat ring for the place that a controller points at.
SceneObject& add_hit_marker(SceneObject& parent);

}  // namespace pellora::content
