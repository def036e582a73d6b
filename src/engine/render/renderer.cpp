/*
 * Pairs a mesh with its materials, makes a default material when one is first needed, and copies
 * the materials for a clone.
 */
#include "engine/render/renderer.h"

#include "engine/scene/scene_object.h"

namespace engine {

Renderer::Renderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh(std::move(mesh)), materials{material ? std::move(material) : Material::create()} {}

const std::shared_ptr<Material>& Renderer::shared_material() {
    // Adds a null entry so that there is a front to look at; the next line fills it, and the
    // result is never null.
    if (materials.empty()) materials.emplace_back();
    if (!materials.front()) materials.front() = Material::create();
    return materials.front();
}

Bounds Renderer::bounds() const {
    return (mesh ? mesh->bounds() : Bounds{}).transformed(object().world_matrix());
}

std::unique_ptr<Component> Renderer::copy() const {
    auto twin = std::make_unique<Renderer>(*this);
    // The copied list still points to the original's materials, so each is replaced by a copy.
    for (auto& material : twin->materials) {
        if (material) material = std::make_shared<Material>(*material);
    }
    return twin;
}

}  // namespace engine
