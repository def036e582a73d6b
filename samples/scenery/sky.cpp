/*
 * Computes the light that arrives from a direction, without any stored picture. Sky::light layers
 * it from far to near: air and the sun's disc, then stars and aurora, then clouds, then mountains,
 * each layer taking the colour behind it or adding to it. The factories only fill in the colours
 * and the sun's place. Directions must be unit vectors, and y is the sine of the elevation.
 */
#include "samples/scenery/sky.h"

#include "samples/scenery/noise.h"

namespace pellora::scenery {
namespace {

Vec3 towards(float yaw, float elevation) {
    return euler(-elevation, yaw, 0) * axis::forward;
}

Vec3 stars(Vec3 direction) {
    // The distance from a great circle, whose pole is the constant vector. The band has faded to
    // half at about 0.15, or 9 degrees.
    const float off_the_band = glm::dot(direction, Vec3(0.75f, 0.42f, 0.51f));
    const float dust = fractal(Vec2(direction.x + direction.y, direction.z - direction.y) * 7.0f, 5);
    const float milky_way = std::exp(-off_the_band * off_the_band * 30) * dust * dust;

    const Vec3 at = direction * 130.0f;
    const int x = cell_of(at.x), y = cell_of(at.y), z = cell_of(at.z);
    // One star per grid cell, centred between 0.3 and 0.7 of it on each axis. Its radius is
    // sqrt(0.07) = 0.26, so it can't cross into the next cell, and looking up a single cell is
    // enough.
    const Vec3 offset = at - Vec3(x, y, z) - 0.3f - 0.4f * Vec3(hash(y, z, x), hash(z, x, y), hash(x, z, y));
    const float brightness = ramp(0.8f - milky_way, 1, hash(x, y, z));
    const float star = brightness * brightness * brightness * ramp(0.07f, 0, glm::dot(offset, offset));
    return Vec3(0.9f, 0.95f, 1.1f) * star * 1.6f + Vec3(0.10f, 0.09f, 0.14f) * milky_way;
}

/// Two winding curtains to the north, bright at their lower hems.
Vec3 aurora(Vec3 direction) {
    const float bearing = std::atan2(direction.x, direction.z);
    Vec3 sum;
    for (const float curtain : {0.0f, 1.0f}) {
        const float hem =
            0.10f + 0.2f * curtain + 0.2f * noise({bearing * 1.7f + 5 * curtain, 3.5f}) - 0.05f * bearing * bearing;
        const float rays = fractal({bearing * 22 + direction.y * 5, curtain * 9 + direction.y}, 3);
        // Height over the hem, measured in lengths of the local ray, so that long rays fade and
        // change colour more slowly.
        const float above = (direction.y - hem) / (0.06f + 0.14f * rays);
        const float strength = ramp(-0.3f, 0.15f, above) * std::exp(-std::max(above, 0.0f)) * (0.3f + rays);
        sum += glm::mix(Vec3(0.03f, 0.6f, 0.25f), Vec3(0.5f, 0.1f, 0.8f), ramp(0.6f, 3, above)) * strength *
               (1 - 0.5f * curtain);
    }
    // The first factor reaches zero at 2.1 radians, before the bearing jumps from pi to -pi behind
    // the viewer, and the second near the zenith, where all bearings meet.
    return sum * ramp(2.1f, 0.6f, std::abs(bearing)) * ramp(0.95f, 0.6f, direction.y);
}

Vec3 with_clouds(const Sky& sky, Vec3 direction, Vec3 behind) {
    // Projects the direction onto a flat layer of cloud. The 0.14 keeps the horizon at a finite
    // distance, which needs a `direction.y` that is not negative.
    const Vec2 at = Vec2(direction.x, direction.z) / (direction.y + 0.14f) * 1.25f + 40.0f;
    const float threshold = 0.78f - 0.5f * sky.cloud_cover, density = fractal(at, 6);
    if (density < threshold) return behind;
    const Vec2 sunwards = Vec2(sky.sun_direction.x, sky.sun_direction.z) * 0.18f;
    // Compares the density with that a little nearer the sun: where it is thinner there, this side
    // is lit. Thick parts are darkened a bit.
    const float lit = ramp(-0.1f, 0.1f, density - fractal(at + sunwards, 4) - (density - threshold) * 0.3f + 0.03f);
    const Vec3 cloud = glm::mix(sky.cloud_shaded, sky.cloud_lit, lit);
    return glm::mix(behind, cloud, ramp(threshold, threshold + 0.17f, density) * ramp(0, 0.16f, direction.y));
}

Vec3 with_mountains(const Sky& sky, Vec3 direction, Vec3 behind) {
    // Fails for a direction straight up, which has no bearing; light() calls this only for low
    // directions. The sun mustn't stand at the zenith either.
    const Vec2 bearing = glm::normalize(Vec2(direction.x, direction.z));
    // Lowers the mountains to 0.12 of their height within 14 degrees of the sun's bearing, and
    // leaves them whole from 57 degrees on.
    const float open_sea =
        ramp(0.97f, 0.55f, glm::dot(bearing, glm::normalize(Vec2(sky.sun_direction.x, sky.sun_direction.z))));
    constexpr int ranges = 4;
    for (int range = ranges - 1; range >= 0; --range) {  // the nearest first
        const float nearness = static_cast<float>(range) / (ranges - 1);
        // Walks a circle through the noise, so that the crest meets itself after a full turn. The
        // offset gives each range a different outline.
        const Vec2 at = bearing * (2.6f - nearness) + 9.0f * static_cast<float>(range) + 3.0f;
        const float crest = fractal(at, 7) * 1.9f - 0.4f - 0.25f * nearness;
        const float height = sky.mountain_height * crest * (1 - 0.62f * nearness) * (0.12f + 0.88f * open_sea);
        if (direction.y > height) continue;

        const float up = direction.y / sky.mountain_height;
        const Vec2 face = at * 9.0f + Vec2(up * 2.2f, -up * 1.4f);
        const float relief = fractal(face, 5), slope = relief - fractal(face + Vec2(0.12f, 0.1f), 5);
        const float snow = ramp(0.60f, 0.68f, up + (relief - 0.5f) * 0.7f);
        const Vec3 ground = glm::mix(sky.rock, sky.cloud_lit * 0.8f, snow) * (0.75f + 3.5f * slope);
        // Haze grows with distance and towards the foot: 0.52 at the farthest crest and 0.74 at
        // its foot, but 0.10 and 0.19 for the nearest range.
        const float haze = 0.52f - 0.42f * nearness + 0.22f * ramp(height, 0, direction.y) * (1 - 0.6f * nearness);
        return glm::mix(ground, glm::mix(sky.air(direction), sky.zenith, 0.35f), haze);
    }
    return behind;
}

}  // namespace

Sky Sky::morning() {
    return {.sun_direction = towards(-118, 27),
            .sun = {2.5f, 2.1f, 1.55f},
            .zenith = {0.07f, 0.25f, 0.85f},
            .horizon = {0.72f, 0.98f, 1.3f},
            .glow = {1.3f, 0.9f, 0.45f},
            .cloud_lit = {2.3f, 2.15f, 1.95f},
            .cloud_shaded = {0.7f, 0.82f, 1.1f},
            .cloud_cover = 0.5f,
            .rock = {0.06f, 0.13f, 0.1f},
            .mountain_height = 0.19f};
}

Sky Sky::noon() {
    Sky sky = morning();
    sky.sun_direction = towards(140, 56);
    sky.sun = {2.2f, 2.0f, 1.7f};
    return sky;
}

Sky Sky::sunset() {
    return {.sun_direction = towards(-32, 7),
            .sun = {3.4f, 1.6f, 0.55f},
            .zenith = {0.07f, 0.12f, 0.42f},
            .horizon = {0.95f, 0.42f, 0.36f},
            .glow = {2.6f, 0.95f, 0.15f},
            .cloud_lit = {1.9f, 0.72f, 0.4f},
            .cloud_shaded = {0.22f, 0.15f, 0.32f},
            .cloud_cover = 0.56f,
            .rock = {0.045f, 0.03f, 0.07f}};
}

Sky Sky::night() {
    // The cover stays 0, so no clouds are drawn, yet `cloud_lit` is still needed, as it colours
    // the snow. Designated initialisers must keep the order of the members in Sky.
    return {.sun_direction = towards(150, 30),
            .sun = {0.10f, 0.15f, 0.26f},
            .zenith = {0.003f, 0.006f, 0.028f},
            .horizon = {0.016f, 0.045f, 0.085f},
            .glow = {0.02f, 0.03f, 0.06f},
            .cloud_lit = {0.07f, 0.12f, 0.17f},
            .rock = {0.002f, 0.005f, 0.01f},
            .mountain_height = 0.2f,
            .starry = true};
}

Vec3 Sky::air(Vec3 direction) const {
    const float low = std::exp(-4.5f * std::max(direction.y, 0.0f));
    const float from_sun = 1 - glm::dot(direction, sun_direction);
    return glm::mix(zenith, horizon, low) +
           glow * (std::exp(-4 * from_sun) * (0.12f + 0.6f * low) + std::exp(-70 * from_sun));
}

Vec3 Sky::light(Vec3 direction) const {
    // Directions below the horizon see the sky mirrored, and the cloud projection never gets a
    // negative y.
    direction.y = std::abs(direction.y);
    Vec3 color = air(direction) + sun * 14.0f * ramp(0.99965f, 0.9998f, glm::dot(direction, sun_direction));
    if (starry) color += stars(direction) * ramp(0, 0.25f, direction.y) + aurora(direction);
    if (cloud_cover > 0) color = with_clouds(*this, direction, color);
    // The bound saves work higher up and keeps straight up away from with_mountains.
    return direction.y < mountain_height * 1.4f ? with_mountains(*this, direction, color) : color;
}

}  // namespace pellora::scenery
