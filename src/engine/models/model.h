#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/result.h"
#include "engine/models/node_animation.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"

namespace engine {

class BundleFiles;

/// A node of a model file and all below it, in the engine's space and ready to be built any number of times.
struct Model {
    /// Only the hierarchy that a model has at rest is read: skins and morph targets keep their first pose.
    static Result<Model> import(BundleFiles& files, const std::string& path);
    SceneObject& build(SceneObject* parent) const;

    std::string name;
    Vec3 position, scale{1};
    Quat rotation;
    std::shared_ptr<Mesh> mesh;
    /// One for each sub-mesh. Every built object gets copies of its own.
    std::vector<std::shared_ptr<const Material>> materials;
    std::optional<Light> light;
    std::shared_ptr<const AnimationTrack> track;
    /// JSON text, or empty.
    std::string extras;
    std::vector<Model> children;
};

}  // namespace engine
