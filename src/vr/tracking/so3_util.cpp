#include "vr/tracking/so3_util.h"

#include <numbers>

namespace pellora::So3Util {
namespace {

using std::numbers::pi;

/// The cosine of 45 degrees.
constexpr double diagonal = std::numbers::sqrt2 / 2;

Vector3d unit(int axis) {
    return Matrix3x3d(1)[axis];
}

}  // namespace

int largestAbsComponent(const Vector3d& v) {
    const Vector3d size = glm::abs(v);
    if (size.x > size.y) return size.x > size.z ? 0 : 2;
    return size.y > size.z ? 1 : 2;
}

Vector3d ortho(const Vector3d& v) {
    const Vector3d across = glm::cross(v, unit((largestAbsComponent(v) + 2) % 3));
    return across == Vector3d() ? across : glm::normalize(across);
}

Matrix3x3d rodriguesSo3Exp(const Vector3d& w, double kA, double kB) {
    const Matrix3x3d cross{0, w.z, -w.y, -w.z, 0, w.x, w.y, -w.x, 0};
    return Matrix3x3d(1) + kA * cross + kB * cross * cross;
}

Matrix3x3d sO3FromMu(const Vector3d& w) {
    // Series for the small angles, at which the closed form divides nothing by nothing.
    const double squared = glm::dot(w, w);
    if (squared < 1e-8) return rodriguesSo3Exp(w, 1 - squared / 6, 0.5);
    if (squared < 1e-6) return rodriguesSo3Exp(w, 1 - squared / 6 * (1 - squared / 20), 0.5 - squared / 24);

    const double angle = std::sqrt(squared);
    return rodriguesSo3Exp(w, std::sin(angle) / angle, (1 - std::cos(angle)) / squared);
}

Matrix3x3d rotationPiAboutAxis(const Vector3d& axis) {
    return rodriguesSo3Exp(glm::normalize(axis) * pi, 0, 2 / (pi * pi));
}

Matrix3x3d sO3FromTwoVec(const Vector3d& a, const Vector3d& b) {
    const Vector3d cross = glm::cross(a, b);
    if (glm::length(cross) == 0) return glm::dot(a, b) >= 0 ? Matrix3x3d(1) : rotationPiAboutAxis(ortho(a));

    const Vector3d normal = glm::normalize(cross);
    const auto frame_of = [&normal](const Vector3d& direction) {
        const Vector3d along = glm::normalize(direction);
        return Matrix3x3d(along, normal, glm::cross(normal, along));
    };
    return frame_of(b) * glm::transpose(frame_of(a));
}

Vector3d muFromSO3(const Matrix3x3d& rotation) {
    const Matrix3x3d& m = rotation;
    const double cosine = (m[0][0] + m[1][1] + m[2][2] - 1) / 2;
    const Vector3d skew = Vector3d(m[1][2] - m[2][1], m[2][0] - m[0][2], m[0][1] - m[1][0]) / 2.0;
    const double sine = glm::length(skew);

    if (cosine > diagonal) return sine > 0 ? skew * (std::asin(sine) / sine) : skew;
    if (cosine > -diagonal) return skew * (std::acos(cosine) / sine);

    // Near a half turn the skew part vanishes; the symmetric part still holds the axis.
    const Matrix3x3d symmetric = (m + glm::transpose(m)) / 2.0 - Matrix3x3d(cosine);
    const Vector3d axis = symmetric[largestAbsComponent({symmetric[0][0], symmetric[1][1], symmetric[2][2]})];
    return glm::normalize(glm::dot(axis, skew) < 0 ? -axis : axis) * (pi - std::asin(sine));
}

Vector3d generatorField(int i, const Vector3d& position) {
    return glm::cross(unit(i), position);
}

}  // namespace pellora::So3Util
