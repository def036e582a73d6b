#include "core/utils/oberlake_utils.h"

#include <numbers>

#include "engine/base/random.h"
#include "engine/scene/rect_transform.h"

namespace pellora {

namespace OberlakeUtils {

bool is_supported_image_file(std::string_view bytes) {
    constexpr std::string_view signatures[] = {"BM", "\xff\xd8", "GIF8", "\x89PNG"};
    return std::ranges::any_of(signatures, [&](std::string_view signature) { return bytes.starts_with(signature); });
}

Vec3 uv_to_spherical(float radius, float u, float v) {
    const float longitude = glm::radians(u * 360), latitude = glm::radians((0.5f - v) * 180);
    const float ring = radius * std::cos(latitude);
    return {ring * std::cos(longitude), radius * std::sin(latitude), -ring * std::sin(longitude)};
}

Vec2 spherical_to_uv(Vec3 point) {
    constexpr float pi = std::numbers::pi_v<float>;
    const float u = std::atan2(point.x, point.z) / (2 * pi) - 0.5f;
    const float v = 0.5f - std::asin(point.y) / pi;
    return {std::isnan(u) ? 0 : u + (u < 0), std::isnan(v) ? 0 : v};
}

Vec3 uv_to_cube(float distance, int face, float u, float v) {
    const float across = 2 * distance * u - distance, y = distance - 2 * distance * v;
    switch (face) {
        case 0: return {across, y, distance};
        case 1: return {distance, y, -across};
        case 2: return {-across, y, -distance};
        case 3: return {-distance, y, across};
        default: return {};
    }
}

}  // namespace OberlakeUtils

void RandomUtils::shuffle(std::vector<int>& list) {
    for (int count = static_cast<int>(list.size()); count > 1; --count) {
        std::swap(list[random::range(0, count)], list[count - 1]);
    }
}

void RectTransformExtension::MatchOther(RectTransform& rect, const RectTransform& other) {
    rect.object().set_position(other.object().position());
    rect.object().set_local_scale(other.object().local_scale());
    rect.set_size(other.size());
    rect.pivot = other.pivot;
}

}  // namespace pellora
