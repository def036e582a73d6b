#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class Collider;

struct RaycastHit {
    Handle<Collider> collider;
    Vec3 point, normal;
    float distance = 0;
    /// On a mesh collider, the texture coordinate there.
    Vec2 uv;
};

/// A shape that follows its object's transform. A ray that starts inside a sphere or box does not hit it.
class Collider : public Component {
public:
    /// Reports what overlaps it instead of pushing it away. Rays still hit it.
    bool is_trigger = false;

    virtual std::optional<RaycastHit> raycast(const Ray& ray) = 0;
    /// In the world.
    virtual Bounds bounds() const = 0;
};

/// Scales with the largest of its object's three scales.
class SphereCollider final : public Cloneable<SphereCollider, Collider> {
public:
    Vec3 center;
    float radius = 0.5f;

    float world_radius() const;
    std::optional<RaycastHit> raycast(const Ray& ray) override;
    Bounds bounds() const override;
};

class BoxCollider final : public Cloneable<BoxCollider, Collider> {
public:
    Vec3 center;
    Vec3 size{1};

    std::optional<RaycastHit> raycast(const Ray& ray) override;
    Bounds bounds() const override;
};

/// Rays hit both sides of its triangles.
class MeshCollider final : public Cloneable<MeshCollider, Collider> {
public:
    /// Null for the mesh of the renderer on the same object.
    std::shared_ptr<Mesh> mesh;
    /// Whether bodies meet its hull instead of its triangles.
    bool convex = false;

    std::shared_ptr<Mesh> shape() const;
    std::optional<RaycastHit> raycast(const Ray& ray) override;
    Bounds bounds() const override;
};

namespace physics {

/// Objects on this layer are passed over by rays, and so are those on a screen canvas.
inline constexpr int ignore_raycast_layer = 2;

/// From now until it is destroyed, rays meet only the colliders on the object and below it, wherever they point, and
/// pointers reach only its canvases: what a dialog holds the pointer with. The latest such object that stands holds
/// them.
void hold_rays(SceneObject& holder);
/// Null while nothing holds them.
SceneObject* rays_holder();

/// One hit for each live collider along the ray, nearest first.
std::vector<RaycastHit> raycast_all(const Ray& ray, float max_distance = std::numeric_limits<float>::infinity());
std::optional<RaycastHit> raycast(const Ray& ray, float max_distance = std::numeric_limits<float>::infinity());

}  // namespace physics
}  // namespace engine
