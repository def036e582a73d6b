/*
 * Casts rays against spheres, boxes and meshes, and finds the nearest hits in the scene. Spheres
 * are tested in the world; boxes and meshes take the ray into their own space, where the box is
 * aligned to the axes. Distances stay in world units throughout, so hits on different colliders
 * can be sorted together. A stack of holders can narrow the rays to one part of the scene.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/base/singleton.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

/// A ray in an object's own space. Its direction is not of unit length, so distances along it stay the world's.
struct LocalRay {
    // The direction is normalized before it is transformed, and not after. For an object scaled by
    // 2 it has length 0.5, so a distance of 3 covers 1.5 local units, which are 3 in the world.
    LocalRay(const Ray& world_ray, const SceneObject& object) : to_local(glm::inverse(object.world_matrix())) {
        ray = {transform_point(to_local, world_ray.origin),
               transform_vector(to_local, normalized(world_ray.direction))};
    }

    /// False for an object that is scaled to nothing.
    bool is_valid() const { return std::isfinite(glm::dot(ray.direction, ray.direction)); }
    // Normals go to the world by the inverse transpose of the object's matrix, or they would tilt
    // under uneven scales.
    Vec3 world_normal(Vec3 normal) const { return glm::normalize(transform_vector(glm::transpose(to_local), normal)); }

    Mat4 to_local;
    Ray ray;
};

struct BoxCrossing {
    float enter = -INFINITY, leave = INFINITY;
    Vec3 normal;
};

// Cuts the ray with the three pairs of planes and keeps the latest entry and the earliest exit.
// From (-3, 0, 0) along +x, a box from -1 to 1 is entered at 2 and left at 4, with the normal (-1,
// 0, 0).
std::optional<BoxCrossing> cross_box(const Ray& ray, const Bounds& box) {
    BoxCrossing crossing;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to two planes never crosses them, so it must start between them; dividing
        // by zero is avoided.
        if (ray.direction[i] == 0) {
            if (ray.origin[i] < box.min[i] || ray.origin[i] > box.max[i]) return std::nullopt;
            continue;
        }
        const float a = (box.min[i] - ray.origin[i]) / ray.direction[i];
        const float b = (box.max[i] - ray.origin[i]) / ray.direction[i];
        if (std::min(a, b) > crossing.enter) {
            crossing.enter = std::min(a, b);
            crossing.normal = {};
            crossing.normal[i] = ray.direction[i] > 0 ? -1 : 1;
        }
        crossing.leave = std::min(crossing.leave, std::max(a, b));
    }
    // The entry may be negative when the ray starts inside. The box collider rejects that, but a
    // mesh goes on to its triangles.
    return crossing.enter <= crossing.leave && crossing.leave >= 0 ? std::optional(crossing) : std::nullopt;
}

/// The weights of the second and third corner, and the distance.
std::optional<Vec3> cross_triangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c) {
    constexpr float edge_slack = 1e-5f;  // so that no ray slips between two triangles
    const Vec3 across = glm::cross(ray.direction, c - a), offset = ray.origin - a, up = glm::cross(offset, b - a);
    // For the corners (0, 0, 0), (1, 0, 0), (0, 1, 0) and a ray from (0.25, 0.5, -2) along +z this
    // gives (0.25, 0.5, 2). A ray in the triangle's plane divides by zero, and the tests below
    // reject the result.
    const Vec3 hit =
        Vec3(glm::dot(offset, across), glm::dot(ray.direction, up), glm::dot(c - a, up)) / glm::dot(b - a, across);
    const bool inside = hit.x >= -edge_slack && hit.y >= -edge_slack && hit.x + hit.y <= 1 + edge_slack;
    return inside && hit.z >= 0 && std::isfinite(hit.z) ? std::optional(hit) : std::nullopt;
}

RaycastHit hit_at(Collider& collider, const Ray& ray, float distance, Vec3 normal) {
    return {&collider, ray.origin + normalized(ray.direction) * distance, normal, distance};
}

bool is_on_screen_canvas(const SceneObject& object) {
    const Canvas* canvas = Canvas::root_of(object);
    return canvas && canvas->mode() == Canvas::Mode::Screen;
}

}  // namespace

float SphereCollider::world_radius() const {
    const Vec3 scale = glm::abs(object().world_scale());
    // A radius of 0.5 under the scale (1, -3, 2) becomes 1.5.
    return std::abs(radius) * std::max({scale.x, scale.y, scale.z});
}

std::optional<RaycastHit> SphereCollider::raycast(const Ray& ray) {
    const Vec3 to_centre = object().to_world(center) - ray.origin, direction = normalized(ray.direction);
    const float along = glm::dot(to_centre, direction), miss = glm::length(to_centre - direction * along);
    const float reach = world_radius();
    // Written as a negation so that a NaN misses as well.
    if (!(miss < reach)) return std::nullopt;
    // With the centre 5 along the ray, a radius of 1 and a miss of 0.6, the hit is at 5 - 0.8 =
    // 4.2.
    const float distance = along - std::sqrt(reach * reach - miss * miss);
    if (distance < 0) return std::nullopt;
    return hit_at(*this, ray, distance, normalized(direction * distance - to_centre));
}

Bounds SphereCollider::bounds() const {
    const Vec3 middle = object().to_world(center);
    return {middle - world_radius(), middle + world_radius()};
}

std::optional<RaycastHit> BoxCollider::raycast(const Ray& ray) {
    const LocalRay local(ray, object());
    const Vec3 reach = glm::abs(size) * 0.5f;
    const auto crossing = local.is_valid() ? cross_box(local.ray, {center - reach, center + reach}) : std::nullopt;
    if (!crossing || crossing->enter < 0) return std::nullopt;
    return hit_at(*this, ray, crossing->enter, local.world_normal(crossing->normal));
}

Bounds BoxCollider::bounds() const {
    const Vec3 reach = glm::abs(size) * 0.5f;
    return Bounds{center - reach, center + reach}.transformed(object().world_matrix());
}

std::shared_ptr<Mesh> MeshCollider::shape() const {
    const Renderer* renderer = mesh ? nullptr : object().get<Renderer>();
    return renderer ? renderer->mesh : mesh;
}

std::optional<RaycastHit> MeshCollider::raycast(const Ray& ray) {
    const auto geometry = shape();
    const LocalRay local(ray, object());
    // The bounds are a cheap test that spares most misses the walk over the triangles.
    if (!geometry || !local.is_valid() || !cross_box(local.ray, geometry->bounds())) return std::nullopt;

    std::optional<RaycastHit> nearest;
    const MeshData& data = geometry->data();
    for (std::size_t i = 0; i < data.triangles.size(); i += 3) {
        const std::uint32_t* corners = &data.triangles[i];
        const Vec3 a = data.positions[corners[0]], b = data.positions[corners[1]], c = data.positions[corners[2]];
        const auto hit = cross_triangle(local.ray, a, b, c);
        // At equal distances the earlier triangle stays.
        if (!hit || (nearest && nearest->distance <= hit->z)) continue;
        const Vec3 normal = glm::cross(b - a, c - a);
        // Turns the normal against the ray, since either side can be hit.
        nearest = hit_at(*this, ray, hit->z, local.world_normal(glm::faceforward(normal, local.ray.direction, normal)));
        if (data.uvs.empty()) continue;
        // Blends the corners by their weights; the first has what the other two leave of 1.
        nearest->uv = data.uvs[corners[0]] * (1 - hit->x - hit->y) + data.uvs[corners[1]] * hit->x +
                      data.uvs[corners[2]] * hit->y;
    }
    return nearest;
}

Bounds MeshCollider::bounds() const {
    const auto geometry = shape();
    return (geometry ? geometry->bounds() : Bounds{}).transformed(object().world_matrix());
}

namespace {

/// The objects that have asked to hold the rays, the latest last.
struct RayHolders {
    std::vector<Handle<SceneObject>> objects;
};

std::vector<Handle<SceneObject>>& ray_holders() {
    return singleton<RayHolders>().objects;
}

}  // namespace

void physics::hold_rays(SceneObject& holder) {
    // Drops the holders that have been destroyed. One that asks again is added again, and so
    // becomes the latest.
    std::erase(ray_holders(), nullptr);
    ray_holders().emplace_back(&holder);
}

SceneObject* physics::rays_holder() {
    // Dead holders are removed from the end only; after A, B and C, losing C hands the rays back
    // to B.
    auto& holders = ray_holders();
    while (!holders.empty() && !holders.back()) holders.pop_back();
    return holders.empty() ? nullptr : holders.back().get();
}

std::vector<RaycastHit> physics::raycast_all(const Ray& ray, float max_distance) {
    std::vector<RaycastHit> hits;
    const SceneObject* holder = rays_holder();
    for (Collider* collider : scenes::find_all<Collider>()) {
        if (!collider->enabled() || collider->object().layer == ignore_raycast_layer) continue;
        if (holder && !collider->object().is_below(*holder)) continue;
        const auto hit = collider->raycast(ray);
        // The canvas is looked up last, for colliders that were really hit.
        if (hit && hit->distance <= max_distance && !is_on_screen_canvas(collider->object())) hits.push_back(*hit);
    }
    // Stable, so equal distances keep the order in which the scene lists the colliders.
    std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
    return hits;
}

std::optional<RaycastHit> physics::raycast(const Ray& ray, float max_distance) {
    const auto hits = raycast_all(ray, max_distance);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

}  // namespace engine
