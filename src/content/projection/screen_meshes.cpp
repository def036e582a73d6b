#include "content/projection/screen_meshes.h"

namespace pellora::screen_meshes {
namespace {

/// Cells over a half turn. Straight lines then stray by less than half a pixel.
constexpr int cells_per_half_turn = 64;

/// Shapes are made as the viewer sees them, facing +z, and then turned to where markers have their front.
MeshData finished(const MeshData& facing_forward, Rect frame) {
    MeshData mesh;
    mesh.append(facing_forward, glm::mat4_cast(euler(0, -90, 0)));
    for (Vec2& uv : mesh.uvs) uv = frame.min() + uv * frame.size();
    return mesh;
}

MeshData equirectangular(Rect frame, int half_turns) {
    const Size cells(cells_per_half_turn * half_turns, cells_per_half_turn);
    return finished(MeshData::grid(cells,
                                   [half_turns](Vec2 uv) {
                                       // The last column of a full turn is the very same points as the first, so that
                                       // no crack can open.
                                       const float u = half_turns == 2 && uv.x == 1 ? 0 : uv.x;
                                       return euler(90 - 180 * uv.y, (u - 0.5f) * 180 * static_cast<float>(half_turns),
                                                    0) *
                                              axis::forward;
                                   }),
                    frame);
}

/// `rect` less a hair, so that filtering does not reach into its neighbour in the picture.
Rect without_rim(Rect rect) {
    return Rect::around(rect.centre(), rect.size() * 0.997f);
}

}  // namespace

MeshData flat(Rect frame, float aspect) {
    constexpr float widest = 1.7f, highest = 0.96f;
    const Vec2 size = Vec2(aspect, 1) * std::min(widest / aspect, highest);
    return finished(MeshData::grid({1, 1}, [size](Vec2 uv) { return Vec3((uv - 0.5f) * size, 1); }), frame);
}

MeshData sphere(Rect frame) {
    return equirectangular(frame, 2);
}

MeshData half_sphere(Rect frame) {
    return equirectangular(frame, 1);
}

MeshData cube_face(int face, Rect frame) {
    const Quat turns[] = {euler(0, 90, 0), euler(0, -90, 0), euler(-90, 0, 0),
                          euler(90, 0, 0), Quat(),           euler(0, 180, 0)};
    MeshData mesh =
        finished(MeshData::grid({1, 1}, [&](Vec2 uv) { return turns[face] * Vec3(uv * 2.0f - 1.0f, 1); }), frame);
    for (Vec3& corner : mesh.positions) corner = glm::round(corner);
    return mesh;
}

MeshData cube(Rect frame) {
    const Vec2 cell = frame.size() / Vec2(3, 2);
    MeshData mesh;
    for (int face = 0; face < std::ssize(cube_faces); ++face) {
        const Vec2 corner = frame.min() + cell * Vec2(face % 3, 1 - face / 3);
        mesh.append(cube_face(face, without_rim(Rect::between(corner, corner + cell))));
    }
    return mesh;
}

MeshData pyramid(Rect frame) {
    const float reach = std::sqrt(2.0f);
    const Vec3 apex(0, 0, -1);
    return finished(
        {.positions = {{0, reach, 1}, {reach, 0, 1}, {0, -reach, 1}, {-reach, 0, 1}, apex, apex, apex, apex},
         .uvs = {{0.5f, 1}, {1, 0.5f}, {0.5f, 0}, {0, 0.5f}, {1, 1}, {1, 0}, {0, 0}, {0, 1}},
         .triangles = {0, 1, 2, 0, 2, 3, 0, 4, 1, 1, 5, 2, 2, 6, 3, 3, 7, 0}},
        frame);
}

MeshData fisheye(Rect frame) {
    // The grid runs around the lens's axis and outwards from it.
    const auto outwards = [](Vec2 cell) { return Vec2(euler(0, 0, cell.x == 1 ? 0 : 360 * cell.x) * axis::right); };
    MeshData mesh = MeshData::grid({2 * cells_per_half_turn, cells_per_half_turn / 2}, [&](Vec2 cell) {
        const float angle = glm::radians(90 * cell.y);
        return Vec3(outwards(cell) * std::sin(angle), std::cos(angle));
    });
    for (Vec2& uv : mesh.uvs) uv = outwards(uv) * uv.y * 0.5f + 0.5f;
    return finished(mesh, without_rim(frame));
}

MeshData dual_fisheye(Rect frame) {
    const Rect behind{frame.x, frame.y, frame.width / 2, frame.height};
    MeshData mesh = fisheye({behind.max().x, behind.y, behind.width, behind.height});
    mesh.append(fisheye(behind), trs({}, {}, {-1, 1, -1}));
    return mesh;
}

}  // namespace pellora::screen_meshes
