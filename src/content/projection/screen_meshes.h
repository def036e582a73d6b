#pragma once

#include "core/prelude.h"
#include "engine/render/mesh.h"

/// The surfaces that a scene's picture is shown on, about 1 from the viewer at their centre. Like markers they have
/// the middle of the picture towards -x. Each shows `frame`, a part of the texture; docs/layouts.md has the layouts.
namespace pellora::screen_meshes {

inline constexpr Rect whole{0, 0, 1, 1};
inline constexpr Rect left_half{0, 0, 0.5f, 1}, right_half{0.5f, 0, 0.5f, 1};
inline constexpr Rect top_half{0, 0.5f, 1, 0.5f}, bottom_half{0, 0, 1, 0.5f};

/// In the order of a cube picture: three faces across, two down.
inline constexpr std::string_view cube_faces[] = {"right", "left", "up", "down", "front", "back"};

MeshData flat(Rect frame, float aspect);
MeshData sphere(Rect frame);
MeshData half_sphere(Rect frame);
MeshData cube(Rect frame);
/// One face that shows all of `frame`; `face` counts in `cube_faces`.
MeshData cube_face(int face, Rect frame);
MeshData pyramid(Rect frame);
/// The half ahead, from one round picture.
MeshData fisheye(Rect frame);
MeshData dual_fisheye(Rect frame);

}  // namespace pellora::screen_meshes
