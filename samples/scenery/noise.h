#pragma once

#include "core/prelude.h"

namespace pellora::scenery {

/// In 0..1, the same for the same cell.
inline float hash(int x, int y, int z = 0) {
    auto bits = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                static_cast<std::uint32_t>(z) * 2246822519u;
    bits = (bits ^ bits >> 13) * 1274126177u;
    return static_cast<float>((bits ^ bits >> 16) & 0xFFFF) / 65535;
}

inline int cell_of(float value) {
    const auto whole = static_cast<int>(value);
    return whole - (value < static_cast<float>(whole));
}

inline float fraction(float value) {
    return value - static_cast<float>(cell_of(value));
}

/// Smooth, in 0..1, with features about 1 apart.
inline float noise(Vec2 at) {
    const int x = cell_of(at.x), y = cell_of(at.y);
    Vec2 t = at - Vec2(x, y);
    t = t * t * (3.0f - 2.0f * t);
    return glm::mix(glm::mix(hash(x, y), hash(x + 1, y), t.x), glm::mix(hash(x, y + 1), hash(x + 1, y + 1), t.x), t.y);
}

/// Noise with ever finer detail, like clouds and stone.
inline float fractal(Vec2 at, int octaves) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i, weight *= 0.52f) {
        sum += weight * noise(at);
        total += weight;
        at = Vec2(1.6f * at.x - 1.2f * at.y, 1.2f * at.x + 1.6f * at.y) + 17.3f;
    }
    return sum / total;
}

/// Rises smoothly from 0 at `from` to 1 at `to`, which may be the smaller.
inline float ramp(float from, float to, float value) {
    const float t = glm::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// The light of a colour given as 0xRRGGBB.
inline Vec3 light_of(std::uint32_t rgb) {
    const Vec3 color(Color::hex(rgb).vec4());
    return color * color;
}

}  // namespace pellora::scenery
