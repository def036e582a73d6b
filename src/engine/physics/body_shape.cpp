/*
 * Turns a body's colliders into one Bullet compound shape in two stages. First, describe reduces
 * them to plain pieces, cheap enough to make each step and compare with those of an existing
 * shape. Only when they differ is a new shape built from them, with its children shifted so that
 * the middle of their common bounds is the origin.
 */
#include "engine/physics/body_shape.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>

#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// The simulation's default skin of 4 cm is as large as the things that hands pick up.
constexpr float skin = 0.001f;
constexpr std::size_t most_hull_points = 256;

bool is_finite(Vec3 v) {
    return !glm::any(glm::isnan(v)) && !glm::any(glm::isinf(v));
}

bool is_near(Vec3 a, Vec3 b) {
    // The slack is 0.001 up to a length of 1 and grows with it beyond: 0.01 at a length of 10.
    return glm::distance(a, b) <= 1e-3f * std::max(1.0f, glm::length(a));
}

std::unique_ptr<btConvexHullShape> hull_of(const btVector3* points, std::size_t count) {
    auto hull = std::make_unique<btConvexHullShape>(&points->x(), static_cast<int>(count));
    hull->setMargin(skin);
    return hull;
}

std::unique_ptr<btCollisionShape> build_hull(const MeshData& mesh, Vec3 scale) {
    // The scale is baked into the points, so a mesh with a new scale needs a new shape.
    std::vector<btVector3> points;
    for (Vec3 position : mesh.positions) points.push_back(to_bullet(position * scale));
    auto exact = hull_of(points.data(), points.size());
    if (points.size() <= most_hull_points) return exact;

    btShapeHull reduced(exact.get());
    // The reduced hull reads from the exact one, which also serves as the fallback when the
    // reduction fails.
    if (!reduced.buildHull(skin) || reduced.numVertices() == 0) return exact;
    return hull_of(reduced.getVertexPointer(), reduced.numVertices());
}

}  // namespace

std::vector<BodyShape::Piece> BodyShape::describe(const SceneObject& body, const std::vector<Collider*>& colliders,
                                                  bool moves_freely) {
    const Quat into_body = glm::inverse(body.rotation());
    std::vector<Piece> pieces;
    for (const Collider* collider : colliders) {
        const SceneObject& object = collider->object();
        // The size starts as the world scale: a mesh keeps it, a box multiplies it by its own
        // size, a sphere replaces it with its diameter.
        Piece piece{.rotation = into_body * object.rotation(), .size = object.world_scale()};
        Vec3 centre;
        if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
            piece.kind = Piece::Kind::Sphere;
            piece.size = Vec3(2 * sphere->world_radius());
            centre = sphere->center;
        } else if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
            piece.size = glm::abs(piece.size * box->size);
            centre = box->center;
        } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider)) {
            // Bullet's triangle mesh shape is meant for things that forces do not move, so a free
            // body gets the hull even if the collider is not convex.
            piece.kind = mesh->convex || moves_freely ? Piece::Kind::Hull : Piece::Kind::Triangles;
            piece.mesh = mesh->shape();
            if (!piece.mesh || piece.mesh->data().triangles.empty()) continue;
        }
        piece.position = into_body * (object.to_world(centre) - body.position());
        // A single NaN or infinity would spread through the simulation.
        if (is_finite(piece.position) && is_finite(piece.size)) pieces.push_back(std::move(piece));
    }
    return pieces;
}

BodyShape::BodyShape(std::vector<Piece> pieces) : pieces_(std::move(pieces)) {
    for (const Piece& piece : pieces_) {
        children_.push_back(build(piece));
        // With its faces known, a box lands flat instead of on one corner after another.
        if (children_.back()->isPolyhedral()) {
            static_cast<btPolyhedralConvexShape&>(*children_.back()).initializePolyhedralFeatures();
        }
        compound_.addChildShape(to_bullet(piece.position, piece.rotation), children_.back().get());
    }
    if (pieces_.empty()) return;

    btVector3 min, max;
    compound_.getAabb(btTransform::getIdentity(), min, max);
    const btVector3 size = max - min;
    // A single box of 0.2 by 0.1 by 0.4 gives 0.05. Without pieces this stays zero, which tells
    // the user of the shape that it has no extent.
    inner_radius_ = size[size.minAxis()] / 2;
    centre_ = from_bullet((min + max) / 2);
    for (int i = 0; i < compound_.getNumChildShapes(); ++i) {
        // Possible only in a second pass, since the centre depends on every child.
        compound_.updateChildTransform(i, to_bullet(pieces_[i].position - centre_, pieces_[i].rotation));
    }
}

bool BodyShape::matches(const std::vector<Piece>& pieces) const {
    // Compares in order, and meshes by pointer. A quaternion and its negative are the same
    // rotation, hence the absolute value; 0.9999 allows a turn of about 1.6 degrees.
    return std::ranges::equal(pieces_, pieces, [](const Piece& a, const Piece& b) {
        return a.kind == b.kind && a.mesh == b.mesh && is_near(a.position, b.position) && is_near(a.size, b.size) &&
               std::abs(glm::dot(a.rotation, b.rotation)) > 0.9999f;
    });
}

std::unique_ptr<btCollisionShape> BodyShape::build(const Piece& piece) {
    if (piece.kind == Piece::Kind::Sphere) return std::make_unique<btSphereShape>(piece.size.x / 2);
    if (piece.kind == Piece::Kind::Hull) return build_hull(piece.mesh->data(), piece.size);
    if (piece.kind == Piece::Kind::Box) {
        // A flat box still gets half extents as large as its margin.
        auto box = std::make_unique<btBoxShape>(to_bullet(glm::max(piece.size / 2.0f, Vec3(skin))));
        box->setMargin(skin);
        return box;
    }

    const MeshData& mesh = piece.mesh->data();
    // The shape only refers to these triangles, so they are kept in a member that is destroyed
    // after the children.
    btTriangleMesh& triangles = *triangles_.emplace_back(std::make_unique<btTriangleMesh>());
    const auto corner = [&](std::size_t i) { return to_bullet(mesh.positions[mesh.triangles[i]] * piece.size); };
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        triangles.addTriangle(corner(i), corner(i + 1), corner(i + 2));
    }
    return std::make_unique<btBvhTriangleMeshShape>(&triangles, true);
}

}  // namespace engine
