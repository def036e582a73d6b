#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/math.h"

namespace engine {

/// Triangles; the front of one is where its corners run clockwise.
struct MeshData {
    std::vector<Vec3> positions;
    /// Each is empty or as long as `positions`.
    std::vector<Vec2> uvs;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;
    /// Where in `triangles` the second and later sub-meshes begin; each is drawn with a material of its own.
    std::vector<std::uint32_t> submesh_starts;

    /// A sheet of cells whose texture coordinates run from 0 to 1, bent by `position_at(uv)`.
    static MeshData grid(Size cells, const std::function<Vec3(Vec2)>& position_at);
    /// Adds `other`, moved by `matrix`, to the last sub-mesh.
    void append(const MeshData& other, const Mat4& matrix = Mat4());
    void compute_normals();
};

/// Unchanging geometry that renderers and colliders share. To change it, make another from a copy of `data`.
class Mesh {
public:
    /// Triangles that name a missing vertex are dropped.
    static std::shared_ptr<Mesh> create(MeshData data);
    /// 1 x 1 in the xy plane, reading upright to one who looks along +z.
    static std::shared_ptr<Mesh> quad();
    /// Each 1 across, seen from outside; the cylinder stands along y.
    static std::shared_ptr<Mesh> cube();
    static std::shared_ptr<Mesh> sphere();
    static std::shared_ptr<Mesh> cylinder();

    explicit Mesh(MeshData data);
    ~Mesh();

    const MeshData& data() const { return data_; }
    const Bounds& bounds() const { return bounds_; }
    int submesh_count() const { return static_cast<int>(data_.submesh_starts.size()) + 1; }

    /// The renderer's side.
    struct Storage;
    Storage& storage() const { return *storage_; }

private:
    MeshData data_;
    Bounds bounds_;
    std::unique_ptr<Storage> storage_;
};

}  // namespace engine
