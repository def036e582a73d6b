/*
 * Describes convex bodies by planes, by a curve, or by both, and intersects rays with them. A box
 * is a tapered body with no taper and has planes only, a ball has only its curve, and a cone is a
 * curve between two planes. hit() first clips the ray by the planes and then looks for the curve
 * within what is left. Plane offsets are relative to origin_.
 */
#include "samples/scenery/solid.h"

namespace pellora::scenery {

Solid Solid::box(Vec3 centre, Vec3 size, float yaw) {
    return tapered(centre, size, Vec2(1), yaw);
}

Solid Solid::tapered(Vec3 centre, Vec3 size, Vec2 taper, float yaw) {
    const Vec3 half = size * 0.5f;
    const Quat turn = euler(0, yaw, 0);
    Solid solid;
    solid.origin_ = centre;
    for (const float side : {-1.0f, 1.0f}) {
        solid.planes_.emplace_back(0, side, 0, half.y);
        for (const auto& [outwards, narrowed] : {std::pair(axis::right, taper.x), std::pair(axis::forward, taper.y)}) {
            const float reach = glm::dot(half, outwards);
            // Tilts the side so that it passes through the bottom edge and the narrowed top edge.
            // For half a depth of 2.5, height 2.1 and taper 0 it is (2.1 outwards, 2.5 up), and
            // the two sides meet in a ridge at the top.
            const Vec3 normal = glm::normalize(outwards * side * size.y + axis::up * reach * (1 - narrowed));
            solid.planes_.emplace_back(turn * normal, glm::dot(normal, outwards * side * reach - axis::up * half.y));
        }
    }
    // With a taper above 1 the top is the widest part, and the bounds must cover it.
    const Vec3 widest = half * glm::max(Vec3(taper.x, 1, taper.y), 1.0f);
    solid.bounds = Bounds{-widest, widest}.transformed(trs(centre, turn, Vec3(1)));
    return solid;
}

Solid Solid::ball(Vec3 centre, Vec3 radii) {
    Solid solid;
    solid.curve_ = Curve::Ball;
    solid.origin_ = centre;
    solid.radii_ = radii;
    solid.bounds = {centre - radii, centre + radii};
    return solid;
}

Solid Solid::cone(Vec3 foot, float height, float foot_radius, float top_radius) {
    const float widest = std::max(foot_radius, top_radius);
    Solid solid;
    solid.curve_ = Curve::Cone;
    solid.origin_ = foot;
    solid.radii_ = Vec3(foot_radius);
    // `height` is a divisor and must not be zero.
    solid.slope_ = (top_radius - foot_radius) / height;
    solid.planes_ = {{0, -1, 0, 0}, {0, 1, 0, height}};
    solid.bounds = {foot - Vec3(widest, 0, widest), foot + Vec3(widest, height, widest)};
    return solid;
}

std::optional<Solid::Hit> Solid::hit(const Ray& ray) const {
    const Vec3 from = ray.origin - origin_, along = ray.direction;
    Hit entry{0, {}};
    float exit = 1e9f;
    for (const Vec4& plane : planes_) {
        const float speed = glm::dot(Vec3(plane), along), distance = (plane.w - glm::dot(Vec3(plane), from)) / speed;
        // The sign bit tells -0 from 0, so a ray parallel to a plane works too: the division gives
        // an infinity that changes nothing inside the plane and forces a miss outside. In a plane
        // it gives NaN, which std::min drops only because `exit` comes first.
        if (std::signbit(speed) && distance > entry.distance) entry = {distance, plane};
        if (!std::signbit(speed)) exit = std::min(exit, distance);
    }
    if (entry.distance > exit) return std::nullopt;
    if (curve_ == Curve::None) return entry.distance > 0 ? std::optional(entry) : std::nullopt;

    // Both curves are a t² + 2 b t + c = 0, negative inside.
    const bool ball = curve_ == Curve::Ball;
    const auto spread = [&](Vec3 v, float base) {
        return ball ? Vec4(v / radii_, base) : Vec4(v.x, 0, v.z, base * radii_.x + slope_ * v.y);
    };
    const auto product = [](Vec4 p, Vec4 q) { return glm::dot(Vec3(p), Vec3(q)) - p.w * q.w; };
    const Vec4 p = spread(from + along * entry.distance, 1), v = spread(along, 0);
    const float a = product(v, v), b = product(p, v), c = product(p, p);
    // The clipped ray starts inside the curve, so it came in through a plane, such as a cone's
    // end. An entry still at 0 means that the ray began inside the body, which counts as no hit.
    if (c < 0) return entry.distance > 0 ? std::optional(entry) : std::nullopt;
    const float step = (-b - std::sqrt(b * b - a * c)) / a;
    // Written as a negation so that NaN, from the root of a negative number when the ray passes
    // the curve by, also ends as a miss.
    if (!(step > 0 && entry.distance + step <= exit)) return std::nullopt;
    const Vec4 at = p + v * step;
    return Hit{entry.distance + step, glm::normalize(ball ? Vec3(at) / radii_ : Vec3(at.x, -slope_ * at.w, at.z))};
}

float Solid::distance_to(Vec3 point) const {
    const Vec3 at = point - origin_;
    // Scaling by the smallest radius means that the distance is never overstated outside a ball.
    if (curve_ == Curve::Ball) return (glm::length(at / radii_) - 1) * std::min({radii_.x, radii_.y, radii_.z});
    float distance = curve_ == Curve::Cone ? glm::length(Vec2(at.x, at.z)) - radii_.x - slope_ * at.y : -1e9f;
    for (const Vec4& plane : planes_) distance = std::max(distance, glm::dot(Vec3(plane), at) - plane.w);
    return distance;
}

}  // namespace pellora::scenery
