#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

/// Draws a mesh at its object's place while it is enabled.
class Renderer : public Component {
public:
    Renderer() = default;
    /// With a plain unlit material when none is given.
    explicit Renderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    std::shared_ptr<Mesh> mesh;
    /// One per sub-mesh; the last serves for any beyond. Two renderers that hold the same material change together.
    std::vector<std::shared_ptr<Material>> materials;

    /// The first material; made when there is none.
    Material& material() { return *shared_material(); }
    const std::shared_ptr<Material>& shared_material();
    void set_material(std::shared_ptr<Material> material) { materials = {std::move(material)}; }

    /// In the world; also while it is hidden.
    Bounds bounds() const;

protected:
    /// A clone shares the mesh and has materials of its own.
    std::unique_ptr<Component> copy() const override;
};

}  // namespace engine
