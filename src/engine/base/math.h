#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// Space is left-handed: x right, y up, z forward. Angles are degrees. Pixels count from the bottom left.
namespace engine {

// Vectors start as zero, quaternions and matrices as the identity. Matrices are indexed [column][row].
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Size = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace axis {
inline const Vec3 right{1, 0, 0};
inline const Vec3 up{0, 1, 0};
inline const Vec3 forward{0, 0, 1};
}  // namespace axis

/// Channels in 0..1; alpha is not premultiplied.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    /// From 0xRRGGBB.
    static constexpr Color hex(std::uint32_t rgb, float alpha = 1) {
        return {float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255, alpha};
    }
    constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    Vec4 vec4() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;

    static const Color white, black, clear, red, green, blue;
};
inline constexpr Color Color::white{1, 1, 1}, Color::black{0, 0, 0}, Color::clear{0, 0, 0, 0};
inline constexpr Color Color::red{1, 0, 0}, Color::green{0, 1, 0}, Color::blue{0, 0, 1};

Color mix(Color from, Color to, float t);

/// (x, y) is the bottom left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect between(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    static Rect around(Vec2 centre, Vec2 size) { return between(centre - size * 0.5f, centre + size * 0.5f); }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 centre() const { return min() + size() * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};

    Vec3 at(float distance) const { return origin + direction * distance; }
};

/// A box along the axes.
struct Bounds {
    Vec3 min, max;

    Vec3 centre() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool contains(Vec3 point) const;
    bool intersects(const Bounds& other) const;
    void include(Vec3 point);
    /// The smallest box along the axes that holds this one after `matrix`.
    Bounds transformed(const Mat4& matrix) const;
};

/// Turns about z, then x, then y.
Quat euler(float x, float y, float z);
/// The inverse of `euler`, each angle in 0..360.
Vec3 euler_angles(Quat rotation);
Quat angle_axis(float degrees, Vec3 axis);
/// Turns +z to `forward`; the identity for a zero vector.
Quat look_rotation(Vec3 forward, Vec3 up = axis::up);
float angle_between(Vec3 a, Vec3 b);
/// Of unit length, or zero for a vector too short to have a direction.
Vec3 normalized(Vec3 vector);
float clamp01(float value);

Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
Vec3 transform_point(const Mat4& matrix, Vec3 point);
Vec3 transform_vector(const Mat4& matrix, Vec3 vector);
/// OpenGL's projections: they take a view space that looks down -z.
Mat4 perspective(float vertical_fov, float aspect, float near, float far);
Mat4 orthographic(Rect area);

}  // namespace engine
