/*
 * Builds rotations, boxes and matrices on top of glm. `normalized` turns a vector without
 * direction into zero, which `look_rotation` tests for instead of meeting NaN. `euler` composes
 * its turns from `angle_axis`, and `euler_angles` reads them back out of the rotation matrix.
 */
#include "engine/base/math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Color mix(Color from, Color to, float t) {
    const Vec4 mixed = glm::mix(from.vec4(), to.vec4(), t);
    return {mixed.r, mixed.g, mixed.b, mixed.a};
}

// The point is taken as a box without size, so the faces count as inside.
bool Bounds::contains(Vec3 point) const {
    return intersects({point, point});
}

bool Bounds::intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::lessThanEqual(other.min, max));
}

void Bounds::include(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

// Each half extent sums what the three transformed axes add to it: a cube of side 2 turned 45
// degrees about z reaches 0.707 + 0.707 = 1.414 along x.
Bounds Bounds::transformed(const Mat4& matrix) const {
    const Vec3 middle = transform_point(matrix, centre());
    Vec3 reach;
    for (int i = 0; i < 3; ++i) reach += glm::abs(Vec3(matrix[i])) * size()[i] * 0.5f;
    return {middle - reach, middle + reach};
}

Quat angle_axis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), normalized(axis));
}

Quat euler(float x, float y, float z) {
    return angle_axis(y, axis::up) * angle_axis(x, axis::right) * angle_axis(z, axis::forward);
}

Vec3 euler_angles(Quat rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // The size of the cosine of the x angle, so x is found within -90..90 and the other angles
    // make up for it: euler(100, 0, 0) reads back as (80, 180, 180).
    const double level = std::hypot(m[2][0], m[2][2]);
    glm::dvec3 radians{std::atan2(-m[2][1], level), 0, 0};
    if (level > 1e-5) {
        radians.y = std::atan2(m[2][0], m[2][2]);
        radians.z = std::atan2(m[0][1], m[1][1]);
    } else {
        radians.y = std::atan2(-m[0][2], m[0][0]);  // straight up or down: roll and yaw are one
    }
    Vec3 degrees(glm::degrees(radians));
    // Rounding errors just below zero become 0 rather than almost 360; -90 becomes 270.
    for (int i = 0; i < 3; ++i) degrees[i] = degrees[i] < -1e-4f ? degrees[i] + 360 : std::max(degrees[i], 0.0f);
    return degrees;
}

Quat look_rotation(Vec3 forward, Vec3 up) {
    const Vec3 z = normalized(forward);
    if (z == Vec3()) return {};
    Vec3 x = normalized(glm::cross(up, z));
    // `up` is zero or parallel to `forward`, so another x axis at right angles to z is picked,
    // from whichever world axis z is not close to.
    if (x == Vec3()) x = normalized(std::abs(z.x) < 0.9f ? axis::right - z * z.x : glm::cross(axis::up, z));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

float angle_between(Vec3 a, Vec3 b) {
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

Vec3 normalized(Vec3 vector) {
    const float length = glm::length(vector);
    return length > 1e-6f ? vector / length : Vec3();
}

float clamp01(float value) {
    // NaN fails the comparison and becomes 0.
    return value > 0 ? std::min(value, 1.0f) : 0;
}

Mat4 trs(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 matrix = glm::mat4_cast(rotation);
    // Scaling the columns makes the scale act before the rotation.
    for (int i = 0; i < 3; ++i) matrix[i] *= scale[i];
    matrix[3] = Vec4(position, 1);
    return matrix;
}

Vec3 transform_point(const Mat4& matrix, Vec3 point) {
    return matrix * Vec4(point, 1);
}

Vec3 transform_vector(const Mat4& matrix, Vec3 vector) {
    return matrix * Vec4(vector, 0);
}

Mat4 perspective(float vertical_fov, float aspect, float near, float far) {
    return glm::perspectiveRH_NO(glm::radians(vertical_fov), aspect, near, far);
}

Mat4 orthographic(Rect area) {
    constexpr float depth = 1e4f;
    return glm::orthoRH_NO(area.x, area.x + area.width, area.y, area.y + area.height, -depth, depth);
}

}  // namespace engine
