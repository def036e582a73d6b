#pragma once

#include "core/prelude.h"
#include "engine/render/mesh.h"

namespace pellora {

/// A part of a sphere, in rows from the pole on +y. Phi runs around the pole and theta away from it, in radians.
MeshData SphereBufferGeometry(float radius, int width_segments, int height_segments, float phi_start, float phi_length,
                              float theta_start, float theta_length);

/// A coloured cap that covers the view from straight behind `parent` up to `degrees` from there.
SceneObject& create_fill_back(SceneObject& parent, float degrees, Color color);

}  // namespace pellora
