/*
 * Makes the finishes and the furnishings that the scenes are put together from. A finish wraps a
 * function from a world position to a colour, so patterns stay fixed in the world and don't turn
 * with a solid. The add functions append solids to the Place they are given, and a lantern may
 * append a lamp too. Many parts reach below their foot or into each other on purpose, which hides
 * gaps on uneven ground.
 */
#include "samples/scenery/props.h"

#include "samples/scenery/noise.h"

namespace pellora::scenery {
namespace {

constexpr std::uint32_t iron = 0x23272c, whitewash = 0xf0ece2, signal_red = 0xc8352c;

// Slants the point into two dimensions, so that the pattern also changes with height and upright
// faces don't show vertical streaks.
float mottle(Vec3 at, float grain) {
    return fractal(Vec2(at.x + 0.7f * at.y, at.z - 0.9f * at.y) / grain, 5);
}

}  // namespace

Finish paint(std::uint32_t rgb, float gloss) {
    return {[albedo = light_of(rgb)](Vec3) { return albedo; }, gloss};
}

Finish stone(std::uint32_t rgb, float grain) {
    return {[albedo = light_of(rgb), grain](Vec3 at) { return albedo * (0.6f + 0.8f * mottle(at, grain)); }};
}

Finish planks(std::uint32_t rgb, float gloss) {
    return {[albedo = light_of(rgb)](Vec3 at) {
                // Boards are 0.22 m wide and numbered along z. The number picks a shade, which
                // also shifts the grain so that it doesn't run on from one board to the next.
                const float across = at.z / 0.22f, shade = hash(cell_of(across), 3);
                const float grain = fractal({at.x * 1.4f + at.y + shade * 50, at.z * 42}, 4);
                // Darkens the last few millimetres at both edges of a board to 0.15 of its
                // brightness, as a joint.
                const float gap = 0.15f + 0.85f * ramp(0.49f, 0.455f, std::abs(fraction(across) - 0.5f));
                return albedo * (0.72f + 0.4f * shade) * (0.6f + 0.8f * grain) * gap;
            },
            gloss};
}

Finish glow(Vec3 light) {
    return {[light](Vec3) { return light; }, 0, true};
}

void add_islet(Place& place, Vec3 top, float radius, bool green) {
    const float rise = top.y - place.sea_level;
    // Captures plain values, not the Place, because the finish goes on living in a Place that its
    // builder returns. `rise` is a divisor, so the top must lie above the sea. With rise 3 and a
    // sea at -1, cover starts around y = 0.5 and is full at 0.86, give or take the mottling.
    const Finish ground{[green, shore = place.sea_level, rise](Vec3 at) {
        const float rough = mottle(at, 1.6f);
        const Vec3 cover = light_of(green ? 0x5f8a38 : 0xe6eef6);
        const float covered = ramp(0.5f, 0.62f, (at.y - shore) / rise + (rough - 0.5f) * 0.7f);
        return glm::mix(light_of(0x7d766c) * (0.2f + 1.5f * rough), cover * (0.7f + 0.6f * rough), covered);
    }};
    // The centre lies one rise below the sea and the ball is two rises high above it, so the
    // summit is at `top`. At sea level the ball is 1.15 * sqrt(3/4), or 0.996, of `radius` wide,
    // which puts the shore at `radius`.
    place.add(Solid::ball({top.x, place.sea_level - rise, top.z}, {radius * 1.15f, 2 * rise, radius * 1.15f}), ground);
    constexpr int boulders = 22;
    for (int i = 0; i < boulders; ++i) {
        const float chance = hash(i, cell_of(top.x)), size = radius * (0.08f + 0.14f * chance);
        const Vec3 outwards = euler(0, 360.0f * (static_cast<float>(i) + chance) / boulders, 0) * axis::forward;
        const Vec3 centre = Vec3(top.x, place.sea_level, top.z) + outwards * radius * (0.86f + 0.2f * hash(i, 7));
        // Centred at sea level, with its height capped at 1.2 rises, a boulder stands at most 0.6
        // of the islet's rise out of the water.
        place.add(Solid::tapered(centre, {size * 1.9f, std::min(size * 1.3f, rise * 1.2f), size * 1.5f}, {0.45f, 0.2f},
                                 chance * 360),
                  stone(0x77726b, size / 2));
    }
}

void add_lighthouse(Place& place, Vec3 foot, float height) {
    // Parts are measured in twentieths of the height. The tip is at 20.6 of them, so a lighthouse
    // of 20 m ends at 20.6 m.
    const float unit = height / 20;
    const auto part = [&](float from, float to, float foot_radius, float top_radius, Finish finish) {
        place.add(Solid::cone(foot + axis::up * from * unit, (to - from) * unit, foot_radius * unit, top_radius * unit),
                  std::move(finish));
    };
    // Bands are three units high, which gives the 15 units of tower five of them, white at the
    // bottom and the top.
    const Finish stripes{
        [=](Vec3 at) { return light_of(cell_of((at.y - foot.y) / unit / 3) % 2 ? signal_red : whitewash); }};
    part(-2, 0.8f, 3.2f, 3.1f, stone(0x9a948a));
    part(0, 15, 2.6f, 1.6f, stripes);
    part(14.3f, 15.1f, 1.6f, 2.4f, paint(whitewash));
    part(15.1f, 15.9f, 2.4f, 2.4f, paint(iron));
    part(15.9f, 17.7f, 1.15f, 1.15f, glow({3.2f, 2.3f, 0.9f}));
    part(17.7f, 19.4f, 1.75f, 0.1f, paint(signal_red));
    part(19.3f, 20.6f, 0.1f, 0.04f, paint(iron));
    for (int i = 0; i < 8; ++i) {
        // Bars at 1.2 units stand just outside the glowing core of 1.15 units, where they stay
        // visible.
        const Vec3 around = euler(0, 45.0f * static_cast<float>(i), 0) * axis::forward * 1.2f * unit;
        place.add(Solid::cone(foot + around + axis::up * 15.9f * unit, 1.8f * unit, 0.08f * unit, 0.08f * unit),
                  paint(iron));
    }
}

void add_cottage(Place& place, Vec3 foot, float yaw, std::uint32_t wall_rgb) {
    const auto at = [&](Vec3 offset) { return foot + euler(0, yaw, 0) * offset; };
    // The walls start 2 m below the foot, so that no gap opens on a slope.
    place.add(Solid::box(at({0, 0.5f, 0}), {6, 5, 4.2f}, yaw), paint(wall_rgb));
    place.add(Solid::tapered(at({0, 4, 0}), {6.6f, 2.1f, 5}, {1, 0}, yaw), stone(0x4d4650, 0.4f));
    place.add(Solid::box(at({1.7f, 5, 0}), {0.6f, 1.4f, 0.6f}, yaw), paint(whitewash));
    // Door and windows are boxes right through the house, a little deeper than its 4.2 m, so each
    // shows on the front and the back.
    place.add(Solid::box(at({0, 1, 0}), {1, 2.1f, 4.3f}, yaw), paint(0x2d4a5e));
    for (const float side : {-1.8f, 1.8f}) {
        place.add(Solid::box(at({side, 1.7f, 0}), {1.2f, 1.3f, 4.28f}, yaw), paint(whitewash));
        place.add(Solid::box(at({side, 1.7f, 0}), {0.9f, 1, 4.34f}, yaw),
                  place.sky.starry ? glow({2.4f, 1.3f, 0.35f}) : paint(0x1c2a38, 0.3f));
    }
}

void add_pine(Place& place, Vec3 foot, float height) {
    place.add(Solid::cone(foot - axis::up * 2.0f, height * 0.3f + 2, height * 0.03f, height * 0.025f), paint(0x4a3526));
    for (const float tier : {0.0f, 1.0f, 2.0f, 3.0f}) {
        // Each tier is 0.32 of the height tall but starts only 0.19 above the last, so they
        // overlap. The top one ends at 1.03 times `height`.
        const Vec3 hem = foot + axis::up * height * (0.14f + 0.19f * tier);
        place.add(Solid::cone(hem, height * 0.32f, height * (0.23f - 0.042f * tier), 0.01f), stone(0x2f5e36, 0.3f));
    }
}

void add_boat(Place& place, Vec3 waterline, float yaw, std::uint32_t hull_rgb) {
    const auto at = [&](Vec3 offset) { return waterline + euler(0, yaw, 0) * offset; };
    // The hull widens to 6.09 by 1.87 m at its upper edge, and the slightly larger deck covers
    // that edge.
    place.add(Solid::tapered(at({0, 0.25f, 0}), {4.2f, 0.9f, 1.1f}, {1.45f, 1.7f}, yaw), paint(hull_rgb, 0.05f));
    place.add(Solid::box(at({0, 0.73f, 0}), {6.15f, 0.1f, 1.95f}, yaw), paint(whitewash));
    place.add(Solid::box(at({-0.9f, 1, 0}), {1.8f, 0.5f, 1.1f}, yaw), planks(0xb58a5a));
    place.add(Solid::cone(at({0, 0.7f, 0}), 7.2f, 0.07f, 0.04f), paint(0x6b4a2e));
    place.add(Solid::tapered(at({0, 4.5f, 0}), {5, 6, 0.03f}, {0, 1}, yaw), paint(0xfaf6ec));
}

void add_lantern(Place& place, Vec3 foot, float height, float brightness) {
    const Vec3 flame = foot + axis::up * height, warm(1, 0.56f, 0.2f);
    place.add(Solid::cone(foot, 0.35f, 0.11f, 0.05f), paint(iron));
    place.add(Solid::cone(foot, height - 0.16f, 0.04f, 0.03f), paint(iron));
    // The lamp added below lies inside this solid, which doesn't block it because glowing finishes
    // cast no shadow.
    place.add(Solid::tapered(flame, {0.15f, 0.32f, 0.15f}, Vec2(1.7f)), glow(warm * (1.6f + brightness)));
    place.add(Solid::tapered(flame + axis::up * 0.24f, {0.36f, 0.16f, 0.36f}, Vec2(0.1f)), paint(iron));
    if (brightness > 0) place.lamps.push_back({flame, warm * brightness});
}

}  // namespace pellora::scenery
