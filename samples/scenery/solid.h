#pragma once

#include "core/prelude.h"

namespace pellora::scenery {

/// What a solid is made of.
struct Finish {
    /// The share of light that comes back from a point.
    std::function<Vec3(Vec3)> albedo;
    /// How much it mirrors when seen head on.
    float gloss = 0;
    /// Shines by itself instead of being lit, and casts no shadow.
    bool glowing = false;
};

/// A convex body: a ball or a cone in a space of its own, or what some planes enclose.
class Solid {
public:
    static Solid box(Vec3 centre, Vec3 size, float yaw = 0);
    /// A box whose top is narrowed by `taper` per axis: 0 makes a roof's ridge or a pyramid's tip, above 1 a hull.
    static Solid tapered(Vec3 centre, Vec3 size, Vec2 taper, float yaw = 0);
    static Solid ball(Vec3 centre, Vec3 radii);
    /// Upright, standing on `foot`.
    static Solid cone(Vec3 foot, float height, float foot_radius, float top_radius);

    struct Hit {
        float distance;
        Vec3 normal;
    };
    std::optional<Hit> hit(const Ray& ray) const;
    /// Roughly; negative inside.
    float distance_to(Vec3 point) const;

    Bounds bounds;
    Finish finish;

private:
    enum class Curve { None, Ball, Cone };

    Curve curve_ = Curve::None;
    Vec3 origin_, radii_;
    /// A cone's radius is `radii_.x + slope_ * height`.
    float slope_ = 0;
    /// Normal and offset, from the origin.
    std::vector<Vec4> planes_;
};

}  // namespace pellora::scenery
