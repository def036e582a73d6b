#pragma once

#include "core/prelude.h"
#include "engine/render/mesh.h"

namespace pellora {

/// A sky: a material with the textures "_FrontTex", "_LeftTex", "_BackTex", "_RightTex", "_UpTex" and "_DownTex".
/// On a camera it is that camera's; anywhere else, the scene's.
class Skybox final : public Component {
public:
    std::shared_ptr<Material> material;
};

/// Draws the sky of the camera on its object as a mesh around it, so that both eyes see the same. Without a sky it
/// switches itself off.
class OberlakeSkyboxMesh final : public Component {
public:
    enum class Shape { Sphere, Cube };

    /// Along the edge of a face.
    int segments = 32;
    Shape shape = Shape::Sphere;

    /// Each of the six faces is a sub-mesh.
    MeshData CreateSkyboxMesh() const;

    /// A mesh turned into its place, to be combined with others.
    struct Plane {
        const MeshData& mesh;
        Mat4 transform;
    };
    static Plane CreatePlane(const MeshData& mesh, Quat rotation) { return {mesh, glm::mat4_cast(rotation)}; }

protected:
    void awake() override;
    void late_update() override;

private:
    /// The front face.
    MeshData CreateMesh() const;

    Handle<Renderer> skybox_;
};

}  // namespace pellora
