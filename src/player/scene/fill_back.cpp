#include "player/scene/fill_back.h"

#include <cmath>
#include <numbers>

#include "engine/assets/resources.h"
#include "engine/render/renderer.h"

namespace pellora {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
/// Behind the markers and before the screens.
constexpr float fill_back_radius = 650;
constexpr int fill_back_segments = 50;

}  // namespace

MeshData SphereBufferGeometry(float radius, int width_segments, int height_segments, float phi_start, float phi_length,
                              float theta_start, float theta_length) {
    MeshData mesh;
    for (int row = 0; row <= height_segments; ++row) {
        const float theta = theta_start + theta_length * row / height_segments;
        for (int column = 0; column <= width_segments; ++column) {
            const float phi = phi_start + phi_length * column / width_segments;
            mesh.positions.push_back(
                radius * Vec3(-std::cos(phi) * std::sin(theta), std::cos(theta), std::sin(phi) * std::sin(theta)));
        }
    }

    // At a pole one triangle of each cell has no area.
    const bool open_at_top = theta_start > 0, open_at_bottom = theta_start + theta_length < pi;
    for (int row = 0; row < height_segments; ++row) {
        for (int column = 0; column < width_segments; ++column) {
            const std::uint32_t b = row * (width_segments + 1) + column, a = b + 1;
            const std::uint32_t c = b + width_segments + 1, d = c + 1;
            if (row > 0 || open_at_top) mesh.triangles.insert(mesh.triangles.end(), {a, b, d});
            if (row < height_segments - 1 || open_at_bottom) mesh.triangles.insert(mesh.triangles.end(), {b, c, d});
        }
    }
    log::debug("vertices.Count: ", mesh.positions.size());
    log::debug("triangles.Count: ", mesh.triangles.size());
    return mesh;
}

SceneObject& create_fill_back(SceneObject& parent, float degrees, Color color) {
    const auto mesh = Mesh::create(SphereBufferGeometry(fill_back_radius, fill_back_segments, fill_back_segments, 0,
                                                        2 * pi, 0, degrees / 180 * pi));
    SceneObject& cap = parent.add_child("sphere");
    Material& material = cap.add<Renderer>(mesh, resources::load<Material>("Materials/unite_color")).material();
    material.shader = Shader::find("Unlit - Color Revert");
    material.color = color;
    cap.set_local_rotation(euler(-90, 0, 0));
    return cap;
}

}  // namespace pellora
