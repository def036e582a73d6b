#pragma once

#include "core/prelude.h"

namespace pellora::scenery {

/// All that is far away: air, sun or moon, clouds, stars and a ring of mountains. Colours are linear light.
struct Sky {
    static Sky morning();
    static Sky noon();
    static Sky sunset();
    static Sky night();

    Vec3 light(Vec3 direction) const;
    /// Without clouds or mountains, as haze takes it on.
    Vec3 air(Vec3 direction) const;

    Vec3 sun_direction, sun;
    Vec3 zenith, horizon, glow;
    Vec3 cloud_lit, cloud_shaded;
    /// 0..1.
    float cloud_cover = 0;
    Vec3 rock;
    /// The sine of the highest peaks' elevation.
    float mountain_height = 0.16f;
    bool starry = false;
};

}  // namespace pellora::scenery
