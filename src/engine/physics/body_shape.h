#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

inline btVector3 to_bullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btTransform to_bullet(Vec3 position, Quat q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), to_bullet(position));
}
inline Vec3 from_bullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat from_bullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// The colliders of one body as a shape of the simulation. It lies in the body's unscaled space, moved so that the
/// centre of mass is the origin.
class BodyShape {
public:
    /// One collider, as the body sees it.
    struct Piece {
        enum class Kind { Sphere, Box, Hull, Triangles };

        Kind kind = Kind::Box;
        Vec3 position;
        Quat rotation;
        /// The size of a sphere or box; the scale of a mesh.
        Vec3 size;
        std::shared_ptr<Mesh> mesh;
    };

    /// A body that `moves_freely` meets others with the hull of each mesh. Colliders without a shape are left out.
    static std::vector<Piece> describe(const SceneObject& body, const std::vector<Collider*>& colliders,
                                       bool moves_freely);

    explicit BodyShape(std::vector<Piece> pieces);

    /// Whether it was made from the same pieces, rounding aside.
    bool matches(const std::vector<Piece>& pieces) const;
    btCollisionShape& shape() { return compound_; }
    Vec3 centre_of_mass() const { return centre_; }
    /// Half of its smallest extent.
    float inner_radius() const { return inner_radius_; }

private:
    std::unique_ptr<btCollisionShape> build(const Piece& piece);

    std::vector<Piece> pieces_;
    std::vector<std::unique_ptr<btTriangleMesh>> triangles_;
    std::vector<std::unique_ptr<btCollisionShape>> children_;
    btCompoundShape compound_;
    Vec3 centre_;
    float inner_radius_ = 0;
};

}  // namespace engine
