#pragma once

#include "core/prelude.h"

namespace pellora {

using Vector3d = glm::dvec3;
/// Indexed [column][row].
using Matrix3x3d = glm::dmat3;

/// Rotations in double precision. A rotation vector lies along the axis and is as long as the angle, in radians.
namespace So3Util {

/// The shortest rotation that turns direction `a` onto `b`; the identity when either is zero.
Matrix3x3d sO3FromTwoVec(const Vector3d& a, const Vector3d& b);
/// From a rotation vector, and back.
Matrix3x3d sO3FromMu(const Vector3d& w);
Vector3d muFromSO3(const Matrix3x3d& rotation);

Matrix3x3d rotationPiAboutAxis(const Vector3d& axis);
/// I + kA W + kB W², where W takes the cross product with `w`.
Matrix3x3d rodriguesSo3Exp(const Vector3d& w, double kA, double kB);
/// How `position` moves under a small turn about axis `i`.
Vector3d generatorField(int i, const Vector3d& position);

/// A unit vector at a right angle to `v`.
Vector3d ortho(const Vector3d& v);
/// Of equal ones, the last.
int largestAbsComponent(const Vector3d& v);

}  // namespace So3Util

}  // namespace pellora
