/*
 * Makes the sky once, in `awake`, as a child object with one mesh of six sub-meshes, and fits it
 * to the camera in each `late_update`. The order of `faces` ties every sub-mesh to its material,
 * so both loops must walk that same table. `shape` and `segments` have to be set before `awake`,
 * since the mesh isn't made again.
 */
#include "vr/stereo/oberlake_skybox_mesh.h"

#include <numbers>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"

namespace pellora {
namespace {

struct Face {
    const char* texture;
    float pitch, yaw;
};

constexpr Face faces[] = {{"_FrontTex", 0, 0},   {"_LeftTex", 0, 90}, {"_BackTex", 0, 180},
                          {"_RightTex", 0, 270}, {"_UpTex", -90, 0},  {"_DownTex", 90, 0}};

/// Of the far plane, at the sky's farthest point.
constexpr float sky_distance = 0.95f;

std::shared_ptr<Material> face_material(const Material& sky, const Face& face) {
    auto material = Material::create("Oberlake/OberlakeSkyboxMesh");
    material->queue = Material::background_queue;
    // Without depth writes the sky can't hide scenery that is drawn after it.
    material->depth_write = false;
    if (const auto found = sky.uniforms.find(face.texture); found != sky.uniforms.end()) {
        if (const auto* texture = std::get_if<std::shared_ptr<Texture>>(&found->second))
            material->main_texture = *texture;
    }
    return material;
}

}  // namespace

void OberlakeSkyboxMesh::awake() {
    // A sky on this object wins over any other in the scene. If none has a material, `skybox_`
    // stays empty and `late_update` does nothing.
    const Skybox* sky = object().get<Skybox>();
    if (!sky) sky = scenes::find_first<Skybox>();
    if (!sky || !sky->material) return set_enabled(false);

    skybox_ = &object().add_child(sky->material->name + "SkyMesh").add<Renderer>(Mesh::create(CreateSkyboxMesh()));
    skybox_->materials.clear();
    for (const Face& face : faces) skybox_->materials.push_back(face_material(*sky->material, face));
}

MeshData OberlakeSkyboxMesh::CreateSkyboxMesh() const {
    const MeshData front = CreateMesh();
    MeshData sky;
    for (const Face& face : faces) {
        // Holds only the starts after the first, which is 0. With 32 segments a face has 32 * 32 *
        // 6 = 6144 indices, so the second starts at 6144.
        if (!sky.triangles.empty()) sky.submesh_starts.push_back(static_cast<std::uint32_t>(sky.triangles.size()));
        const Plane plane = CreatePlane(front, euler(face.pitch, face.yaw, 0));
        sky.append(plane.mesh, plane.transform);
    }
    return sky;
}

MeshData OberlakeSkyboxMesh::CreateMesh() const {
    const int n = std::max(segments, 1);
    MeshData face;
    for (int row = 0; row <= n; ++row) {
        for (int column = 0; column <= n; ++column) {
            // From whole numbers, so that the face is exactly symmetric.
            const Vec3 on_cube{Vec2(2 * column - n, 2 * row - n) / static_cast<float>(n), 1};
            face.positions.push_back(shape == Shape::Sphere && n >= 2 ? glm::normalize(on_cube) : on_cube);
            face.uvs.push_back(Vec2(column, row) / static_cast<float>(n));
            // The last row and column only close the squares before them; a square starting there
            // would use vertices that don't exist.
            if (row == n || column == n) continue;

            const auto corner = static_cast<std::uint32_t>(row * (n + 1) + column), above = corner + n + 1;
            face.triangles.insert(face.triangles.end(), {corner, above, corner + 1, above, above + 1, corner + 1});
        }
    }
    return face;
}

void OberlakeSkyboxMesh::late_update() {
    const auto* camera = object().get<Camera>();
    if (!camera || !skybox_) return;

    // A cube's corners are sqrt 3 times as far out as the middles of its faces, so it is shrunk to
    // keep them within reach: a far plane of 1000 gives faces at 548 and corners at 950.
    const float size = camera->far_clip * sky_distance / (shape == Shape::Cube ? std::numbers::sqrt3_v<float> : 1);
    skybox_->set_enabled(camera->enabled() && camera->clear == Camera::Clear::Skybox);
    skybox_->object().set_local_position({});
    // Divides out the inherited scale, so the size holds in world units.
    skybox_->object().set_local_scale(size / object().world_scale());
    // Sets the world rotation, so the sky stays put while the camera turns.
    skybox_->object().set_rotation({});
}

}  // namespace pellora
