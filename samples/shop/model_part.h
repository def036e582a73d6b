#pragma once

#include <nlohmann/json.hpp>

#include "core/prelude.h"
#include "engine/assets/bitmap.h"
#include "engine/base/json.h"
#include "engine/render/mesh.h"

namespace pellora::samples {

struct Surface {
    /// Surfaces of one name are one material.
    std::string name;
    Color color = Color::white;
    Bitmap picture;
};

/// A node of a model that is to be written, in the engine's space.
struct ModelPart {
    std::string name;
    Vec3 position;
    MeshData mesh;
    Surface surface;
    Quat rotation;
    Vec3 scale{1};
    std::vector<ModelPart> children;
    /// The components it carries, or null.
    Json components;
    /// Places that it visits over and over, each `seconds_per_leg` after the last.
    std::vector<Vec3> route;
    float seconds_per_leg = 1;

    /// The reference lasts until the next child is added.
    ModelPart& add(ModelPart child) { return children.emplace_back(std::move(child)); }
    /// The bytes of a GLB file with this part as its root.
    std::string to_glb() const;
};

/// A unit-sized shape stretched to `size`, around `centre`.
MeshData stretched(const Mesh& shape, Vec3 size, Vec3 centre = {});
inline MeshData box(Vec3 size, Vec3 centre = {}) {
    return stretched(*Mesh::cube(), size, centre);
}

}  // namespace pellora::samples
