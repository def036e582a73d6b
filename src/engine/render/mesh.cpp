/*
 * Builds geometry in memory, checks it, and draws it from GPU buffers. The basic shapes come from
 * bent grids, joined by appending, and each is made once and then shared. The constructor of a
 * mesh removes triangles with bad indices and evens out the attribute lists, so that drawing can
 * rely on both. The first draw uploads the data, and later ones only bind it.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <functional>

#include "engine/base/singleton.h"
#include "engine/render/storage.h"

namespace engine {
namespace {

// Copies the sound triangles to a new list and moves the sub-mesh starts along with them. The
// starts are walked once, so they must ascend. With two triangles, the first broken, and a start
// at 3, that start becomes 0. One or two corners left over at the end are dropped too.
void drop_broken_triangles(MeshData& data) {
    std::vector<std::uint32_t> kept;
    auto next_start = data.submesh_starts.begin();
    for (std::size_t i = 0; i + 2 < data.triangles.size(); i += 3) {
        // Done before the triangle is judged, so a sub-mesh whose first triangle is dropped begins
        // at the next one kept.
        for (; next_start != data.submesh_starts.end() && *next_start <= i; ++next_start) *next_start = kept.size();
        const std::uint32_t* corners = &data.triangles[i];
        if (std::max({corners[0], corners[1], corners[2]}) < data.positions.size()) {
            kept.insert(kept.end(), corners, corners + 3);
        }
    }
    // Starts at or past the end are left over from the loop and become empty sub-meshes.
    std::fill(next_start, data.submesh_starts.end(), kept.size());
    data.triangles = std::move(kept);
}

/// Lets two optional attribute lists be joined: where only one has entries, the other gets `missing`.
template <class T>
void append_attribute(std::vector<T>& to, std::size_t to_count, const std::vector<T>& from, std::size_t from_count,
                      T missing) {
    if (to.empty() && from.empty()) return;
    // The list may be empty or short, and the new entries must begin at `to_count` to match their
    // positions. Four vertices without colours joined to three with them give four of `missing`,
    // then the three.
    to.resize(to_count, missing);
    to.insert(to.end(), from.begin(), from.end());
    to.resize(to_count + from_count, missing);
}

Vec3 around_y(float turn) {
    // The minus makes the grid's triangles run clockwise when a round shape is seen from outside.
    // Turns 0 and 1 give the same direction, which closes the seam.
    return angle_axis(-360 * turn, axis::up) * axis::forward;
}

MeshData make_quad() {
    MeshData quad = MeshData::grid({1, 1}, [](Vec2 uv) { return Vec3(uv - 0.5f, 0); });
    quad.compute_normals();
    return quad;
}

MeshData make_cube() {
    MeshData cube;
    for (const Quat& turn :
         {euler(0, 0, 0), euler(0, 90, 0), euler(0, 180, 0), euler(0, 270, 0), euler(90, 0, 0), euler(270, 0, 0)}) {
        // Each face is the quad pushed half a unit towards the viewer and then turned. The faces
        // share no vertices, 24 in all, so each keeps its own flat normal.
        cube.append(make_quad(), trs(turn * Vec3(0, 0, -0.5f), turn, Vec3(1)));
    }
    return cube;
}

MeshData make_sphere() {
    MeshData sphere = MeshData::grid({32, 16}, [](Vec2 uv) {
        const float latitude = glm::radians(180 * uv.y - 90);
        return (around_y(uv.x) * std::cos(latitude) + axis::up * std::sin(latitude)) * 0.5f;
    });
    // The radius is 0.5, so twice the position has length 1 and points outwards.
    for (const Vec3& position : sphere.positions) sphere.normals.push_back(position * 2.0f);
    return sphere;
}

MeshData make_cylinder() {
    constexpr int sides = 32;
    MeshData cylinder =
        MeshData::grid({sides, 1}, [](Vec2 uv) { return around_y(uv.x) * 0.5f + axis::up * (uv.y - 0.5f); });
    // Taken from the turn and not from the position, so that the normals of the side have no
    // upward part.
    for (const Vec2& uv : cylinder.uvs) cylinder.normals.push_back(around_y(uv.x));
    // The rim lies at v = 0 and the centre at v = 1, where the whole upper row of vertices falls
    // together.
    MeshData lid = MeshData::grid({sides, 1}, [](Vec2 uv) { return (around_y(uv.x) * (1 - uv.y) + axis::up) * 0.5f; });
    lid.normals.assign(lid.positions.size(), axis::up);
    cylinder.append(lid);
    cylinder.append(lid, glm::mat4_cast(euler(180, 0, 0)));
    return cylinder;
}

template <MeshData (*Make)()>
std::shared_ptr<Mesh> shared_mesh() {
    // The type is local to the template, so each shape has a singleton of its own.
    struct Shared {
        std::shared_ptr<Mesh> mesh = Mesh::create(Make());
    };
    return singleton<Shared>().mesh;
}

}  // namespace

MeshData MeshData::grid(Size cells, const std::function<Vec3(Vec2)>& position_at) {
    MeshData data;
    const auto stride = static_cast<std::uint32_t>(cells.x + 1);
    for (int y = 0; y <= cells.y; ++y) {
        for (int x = 0; x <= cells.x; ++x) {
            const auto v = static_cast<std::uint32_t>(data.positions.size());
            data.uvs.push_back(Vec2(x, y) / Vec2(cells));
            data.positions.push_back(position_at(data.uvs.back()));
            // The last column and row only close the cells before them and begin none.
            if (x == cells.x || y == cells.y) continue;
            // Two clockwise triangles a cell. With 2 x 1 cells the stride is 3, and the first cell
            // gives 0, 3, 1 and 3, 4, 1.
            data.triangles.insert(data.triangles.end(), {v, v + stride, v + 1, v + stride, v + stride + 1, v + 1});
        }
    }
    return data;
}

void MeshData::append(const MeshData& other, const Mat4& matrix) {
    // Both counts are taken before anything grows, as the attributes are padded by the old count
    // and the new corners are shifted by it.
    const std::size_t had = positions.size(), added = other.positions.size();
    append_attribute(uvs, had, other.uvs, added, Vec2());
    append_attribute(colors, had, other.colors, added, Color::white);
    append_attribute(normals, had, other.normals, added, axis::up);
    // The inverse transpose keeps normals at right angles to their surface under uneven scaling,
    // where the matrix itself would tilt them.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    for (std::size_t i = had; i < normals.size(); ++i) normals[i] = glm::normalize(normal_matrix * normals[i]);
    for (const Vec3& position : other.positions) positions.push_back(transform_point(matrix, position));
    for (const std::uint32_t corner : other.triangles) triangles.push_back(corner + static_cast<std::uint32_t>(had));
}

void MeshData::compute_normals() {
    // The corners are used as indices below, so bad ones have to go first.
    drop_broken_triangles(*this);
    normals.assign(positions.size(), {});
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const Vec3 a = positions[triangles[i]], b = positions[triangles[i + 1]], c = positions[triangles[i + 2]];
        // The cross product is as long as twice the triangle's area, so large triangles weigh more
        // in a shared corner.
        for (int corner = 0; corner < 3; ++corner) normals[triangles[i + corner]] += glm::cross(b - a, c - a);
    }
    // A vertex of no triangle, or only of flat ones, has a zero sum, which cannot be normalised.
    for (Vec3& normal : normals) normal = glm::dot(normal, normal) > 0 ? glm::normalize(normal) : axis::up;
}

Mesh::Mesh(MeshData data) : data_(std::move(data)), storage_(std::make_unique<Storage>()) {
    drop_broken_triangles(data_);
    const std::size_t count = data_.positions.size();
    if (!data_.uvs.empty()) data_.uvs.resize(count);
    if (!data_.normals.empty()) data_.normals.resize(count, axis::up);
    if (!data_.colors.empty()) data_.colors.resize(count, Color::white);
    // Starting from a real vertex keeps the bounds from taking in a point that is not part of the
    // mesh.
    if (count > 0) bounds_ = {data_.positions[0], data_.positions[0]};
    for (const Vec3& position : data_.positions) bounds_.include(position);
}

Mesh::~Mesh() = default;

std::shared_ptr<Mesh> Mesh::create(MeshData data) {
    return std::make_shared<Mesh>(std::move(data));
}

std::shared_ptr<Mesh> Mesh::quad() {
    return shared_mesh<make_quad>();
}

std::shared_ptr<Mesh> Mesh::cube() {
    return shared_mesh<make_cube>();
}

std::shared_ptr<Mesh> Mesh::sphere() {
    return shared_mesh<make_sphere>();
}

std::shared_ptr<Mesh> Mesh::cylinder() {
    return shared_mesh<make_cylinder>();
}

void Mesh::Storage::draw(const MeshData& data, int submesh) {
    if (!vertex_array_) {
        vertex_array_ = gl::new_vertex_array();
        glBindVertexArray(vertex_array_);
        const auto upload = [this]<class T>(GLenum target, const std::vector<T>& values) {
            glBindBuffer(target, buffers_.emplace_back(gl::new_buffer()));
            glBufferData(target, static_cast<GLsizeiptr>(values.size() * sizeof(T)), values.data(), GL_STATIC_DRAW);
        };
        const auto attribute = [&]<class T>(Attribute location, const std::vector<T>& values) {
            // An attribute without data stays disabled, and the shader then reads the constant
            // value set before the draw.
            if (values.empty()) return;
            upload(GL_ARRAY_BUFFER, values);
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, sizeof(T) / sizeof(float), GL_FLOAT, GL_FALSE, 0, nullptr);
        };
        attribute(Position, data.positions);
        attribute(Uv, data.uvs);
        attribute(VertexColor, data.colors);
        attribute(Normal, data.normals);
        // The vertex array remembers this binding, so the upload has to happen while it is bound.
        upload(GL_ELEMENT_ARRAY_BUFFER, data.triangles);
    }
    glBindVertexArray(vertex_array_);
    // These constants belong to the context and not to the vertex array, so they are set for each
    // draw.
    glVertexAttrib2f(Uv, 0, 0);
    glVertexAttrib4f(VertexColor, 1, 1, 1, 1);
    glVertexAttrib3f(Normal, 0, 1, 0);
    // With starts 6 and 12 and 18 corners, sub-mesh 0 draws 0 to 6, sub-mesh 1 draws 6 to 12 and
    // sub-mesh 2 the rest.
    const std::size_t first = submesh == 0 ? 0 : data.submesh_starts[submesh - 1];
    const std::size_t end =
        submesh < std::ssize(data.submesh_starts) ? data.submesh_starts[submesh] : data.triangles.size();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - first), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
}

}  // namespace engine
