#pragma once

#include "core/prelude.h"

namespace pellora {

namespace OberlakeUtils {

/// Whether the bytes begin like a BMP, JPEG, GIF or PNG file.
bool is_supported_image_file(std::string_view bytes);

/// u = 0 lies on +x and u = 0.25 on -z; v = 0 is the top.
Vec3 uv_to_spherical(float radius, float u, float v);
/// Of a point of unit length. Here u = 0.5 lies on +z, a quarter turn from `uv_to_spherical`.
Vec2 spherical_to_uv(Vec3 point);
/// On the side faces 0 to 3 (+z, +x, -z, -x) of a cube that reaches `distance` from its centre; zero for any other.
Vec3 uv_to_cube(float distance, int face, float u, float v);

}  // namespace OberlakeUtils

namespace RandomUtils {
void shuffle(std::vector<int>& list);
}  // namespace RandomUtils

namespace RectTransformExtension {
/// Gives `rect` the other's position, scale, size and pivot.
void MatchOther(RectTransform& rect, const RectTransform& other);
}  // namespace RectTransformExtension

}  // namespace pellora
