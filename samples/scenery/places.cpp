/*
 * Builds five complete scenes by filling a Place with a sky, solids and lamps. Each builder makes
 * a Place, sets its sky first, then calls the props and adds solids of its own, and returns the
 * Place by value. The order matters because some props read the Place while they build: islets
 * take its sea_level, and cottages look at the sky to decide whether their windows glow. Decks and
 * floors lie at y = 0, with the sea at its default of -1.
 */
#include "samples/scenery/places.h"

#include "samples/scenery/noise.h"
#include "samples/scenery/props.h"

namespace pellora::scenery {
namespace {

// The offset of a point `distance` metres away at `yaw` degrees, where yaw 0 is +z. The turn is
// about the vertical, so `height` comes through unchanged.
Vec3 around(float yaw, float distance, float height = 0) {
    return euler(0, yaw, 0) * Vec3(0, height, distance);
}

void add_grove(Place& place, Vec3 top, float radius, int trees, bool green = true) {
    add_islet(place, top, radius, green);
    for (int i = 0; i < trees; ++i) {
        // The square root gives each tree an equal share of the area, so that they don't crowd the
        // middle.
        const float out = 0.72f * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(trees));
        // Follows the fall of the islet's curved ground, slightly overdone: at out = 0.72 the tree
        // sinks by 0.52 of the islet's rise where the ground has dropped by 0.44. Trunks thus
        // start in the ground, not above it.
        const float sunk = (top.y - place.sea_level) * out * out;
        add_pine(place, top + around(137.5f * static_cast<float>(i), radius * out, -sunk), 6 + 5 * hash(i, trees));
    }
}

// `from_z` must be the smaller end, as the deck's length is the difference and the posts are set
// walking down from `to_z`. From -16 to 5 this gives eight pairs, at z = 4.8 down to -14.8.
void add_jetty(Place& place, float from_z, float to_z, float half_width) {
    place.add(Solid::box({0, -0.08f, (from_z + to_z) / 2}, {2 * half_width, 0.16f, to_z - from_z}), planks(0xa88563));
    for (float z = to_z - 0.2f; z > from_z; z -= 2.8f) {
        for (const float x : {-half_width, half_width}) {
            place.add(Solid::cone({x, -2, z}, 2.7f, 0.12f, 0.11f), stone(0x6f553d, 0.08f));
            place.add(Solid::cone({x, 0.7f, z}, 0.08f, 0.13f, 0.05f), paint(0xe8e2d4));
        }
    }
}

/// Rings of slabs around a compass rose.
Vec3 mosaic(Vec3 at) {
    // Adding 1 keeps the turn within 0.5..1.5, so the sector number below is not negative when its
    // remainder is taken. The jump at the back is one whole turn, 8 star points or 24 sectors, and
    // so leaves no seam.
    const float radius = glm::length(Vec2(at.x, at.z)), turn = std::atan2(at.x, at.z) / 6.2831853f + 1;
    const float vein = 0.8f + 0.35f * fractal(Vec2(at.x, at.z) * 2.5f + fractal(Vec2(at.z, at.x) * 1.5f, 3) * 4, 4);
    // Runs from -0.5 to 0.5 across each of eight points, with 0 on the axis. The star's edge is
    // 2.7 m out on the axis and 0.9 m between points, and the sign gives each point its two
    // colours.
    const float from_point = fraction(turn * 8 + 0.5f) - 0.5f;
    if (radius < 2.7f - 3.6f * std::abs(from_point)) return light_of(from_point > 0 ? 0x2c5470 : 0xd2a34e) * vein;
    if (std::abs(radius - 3) < 0.1f) return light_of(0x2c5470) * vein;
    const bool dark = radius > 3.1f && (cell_of((radius - 3.1f) / 0.95f) + cell_of(turn * 24)) % 2;
    return light_of(dark ? 0xb9a08c : 0xe9dfd0) * vein;
}

// The three boxes share a centre, and each smaller one is 1 cm deeper, so it stands 5 mm proud of
// the one around it instead of being hidden in it.
void hang(Place& place, const Bitmap& picture, Vec3 centre, float yaw, Vec2 size) {
    const Quat from_world = glm::inverse(euler(0, yaw, 0));
    place.add(Solid::box(centre, {size + 0.24f, 0.1f}, yaw), paint(0x3a2c22));
    place.add(Solid::box(centre, {size + 0.12f, 0.11f}, yaw), paint(0xf4efe4));
    // Captures by copy, so the finish holds its own Bitmap object and not the caller's reference.
    // Squaring roughly turns stored colour into linear light: 0.5 becomes 0.25, then 0.29 after
    // the gain.
    place.add(Solid::box(centre, {size, 0.12f}, yaw),
              {[=](Vec3 at) {
                   const Vec2 pixel = (Vec2(from_world * (at - centre)) / size + 0.5f) * Vec2(picture.size());
                   const Vec3 color(picture.pixel(cell_of(pixel.x), cell_of(pixel.y)).vec4());
                   return color * color * 1.15f;
               },
               0, true});
}

}  // namespace

Place harbour() {
    Place place;
    place.sky = Sky::morning();
    add_jetty(place, -22, 9, 1.5f);
    // With brightness 0 the flames still glow, but no lamp is added to the place.
    for (const float x : {-1.2f, 1.2f}) add_lantern(place, {x, 0, 8.3f}, 2.3f, 0);

    add_islet(place, {7, 2.4f, 58}, 17);
    add_lighthouse(place, {3, 2.2f, 56}, 21);
    add_cottage(place, {13, 1.9f, 56}, 14, 0xf0ece2);
    add_pine(place, {-3, 1, 60}, 8);
    add_grove(place, {-52, 2, 66}, 15, 9);
    add_grove(place, {74, 2.5f, 20}, 20, 14);
    add_boat(place, {-13, -1, 24}, 24, 0x1f5f8b);
    add_boat(place, {24, -1, 29}, 50, 0xb8352c);
    add_boat(place, {-17, -1, -9}, 100, 0x2c6e55);

    // The village behind.
    add_islet(place, {0, 1.2f, -52}, 33);
    const std::uint32_t walls[] = {0xb8352c, 0xe8b84a, 0xf0ece2, 0x4a7fa5, 0xb8352c};
    for (int i = 0; i < 5; ++i) {
        // Bends the row into an arc: the outermost cottages stand at x = -17 and 17, 4 m further
        // back than the middle one and turned by 24 degrees.
        const auto step = static_cast<float>(i - 2);
        add_cottage(place, {step * 8.5f, 0.5f, -35 - step * step}, step * 12, walls[i]);
        add_pine(place, {step * 9 + 4, 0.8f, -46 - hash(i, 1) * 5}, 11 + 4 * hash(i, 2));
    }
    return place;
}

Place pavilion() {
    Place place;
    place.sky = Sky::sunset();
    place.fill_light = {0.2f, 0.14f, 0.15f};
    const Finish marble = stone(0xe6dccd, 0.9f);
    place.add(Solid::cone({0, -0.3f, 0}, 0.3f, 7.8f, 7.8f), {mosaic, 0.04f});
    place.add(Solid::cone({0, -2, 0}, 1.7f, 8.6f, 8.6f), marble);
    constexpr int columns = 12;
    for (int i = 0; i < columns; ++i) {
        // The half step puts columns at 15, 45, 75 degrees and so on, which leaves an opening
        // straight ahead at yaw 0.
        const float yaw = 360.0f * (static_cast<float>(i) + 0.5f) / columns;
        place.add(Solid::box(around(yaw, 7, 0.12f), {0.86f, 0.24f, 0.86f}, yaw), marble);
        place.add(Solid::ball(around(yaw, 7, 0.3f), {0.4f, 0.12f, 0.4f}), marble);
        place.add(Solid::cone(around(yaw, 7), 4.5f, 0.31f, 0.25f), marble);
        place.add(Solid::cone(around(yaw, 7, 4.3f), 0.25f, 0.26f, 0.42f), marble);
        place.add(Solid::box(around(yaw, 7, 4.63f), {0.88f, 0.16f, 0.88f}, yaw), marble);
        // Spans the chord between two columns: its middle is 7 cos 15° = 6.76 m out, and the
        // column axes are 3.62 m apart, so 3.84 m lets neighbours overlap at the corners.
        place.add(Solid::box(around(yaw + 15, 6.76f, 4.98f), {3.84f, 0.54f, 0.66f}, yaw + 15), marble);
        place.add(Solid::box(around(yaw + 15, 6.76f, 5.31f), {3.95f, 0.14f, 0.98f}, yaw + 15), marble);
    }
    for (const float yaw : {60.0f, 120.0f, 240.0f, 300.0f}) add_lantern(place, around(yaw, 7.2f), 1.5f, 1.5f);

    add_islet(place, {10, 2, 110}, 20);
    add_lighthouse(place, {8, 1.8f, 108}, 21);
    add_grove(place, {52, 2, 34}, 16, 11);
    add_grove(place, {-12, 2.5f, -48}, 22, 16);
    add_boat(place, {-34, -1, 36}, -30, 0x6b2a2a);
    return place;
}

// `pictures` must hold at least four bitmaps, as they are indexed without a check.
Place gallery(const std::vector<Bitmap>& pictures) {
    Place place;
    place.sky = Sky::noon();
    place.fill_light = {0.72f, 0.62f, 0.5f};
    constexpr float half = 6, height = 4.6f;
    place.add(Solid::box({0, -0.1f, 0}, {2 * half, 0.2f, 2 * half}), planks(0xa9794b, 0.03f));
    for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        place.add(Solid::box(around(yaw, half + 0.2f, height / 2), {2 * half + 1, height, 0.4f}, yaw),
                  paint(yaw == 0 ? 0x2f5d70 : 0xe4ddd0));
        place.add(Solid::box(around(yaw, half, 0.09f), {2 * half, 0.18f, 0.06f}, yaw), paint(0xf4efe4));
        // These strips reach from 3.5 to 6.5 m out and leave a 7 m square open to the sky. The 8 m
        // beams below bridge it, with half a metre in the ceiling at either end.
        place.add(Solid::box(around(yaw, half - 1, height + 0.2f), {2 * half + 1, 0.4f, 3}, yaw), paint(0xf4efe4));
    }
    for (float z = -2.8f; z < 3; z += 0.8f)
        place.add(Solid::box({0, height + 0.25f, z}, {8, 0.3f, 0.14f}), planks(0x8a623c));

    place.add(Solid::box({0, 1.4f, half}, {1.9f, 2.8f, 0.14f}), paint(0xf4efe4));
    for (const float side : {-1.0f, 1.0f}) {
        place.add(Solid::box({0.4f * side, 1.32f, half}, {0.78f, 2.64f, 0.2f}), stone(0x6b4426, 0.5f));
        place.add(Solid::ball({0.1f * side, 1.05f, half - 0.14f}, Vec3(0.045f)), paint(0xd9ad4c, 0.2f));
    }
    hang(place, pictures[0], {-3.2f, 2, half}, 0, {2.7f, 1.8f});
    hang(place, pictures[1], {3.2f, 2, half}, 0, {2.7f, 1.8f});
    hang(place, pictures[2], {half, 2.1f, 0}, 90, {3.6f, 2.4f});
    hang(place, pictures[3], {-half, 2.1f, 0}, 270, {3.6f, 2.4f});

    place.add(Solid::box({0, 0.42f, -4.6f}, {2.8f, 0.1f, 0.6f}), paint(0x7a2f2a));
    for (const float side : {-1.0f, 1.0f}) {
        place.add(Solid::box({1.15f * side, 0.19f, -4.6f}, {0.1f, 0.38f, 0.5f}), paint(0x23272c));
        place.add(Solid::box({3.6f * side, 0.5f, -3.8f}, {0.7f, 1, 0.7f}), paint(0xf4efe4));
    }
    place.add(Solid::ball({-3.6f, 1.45f, -3.8f}, Vec3(0.45f)), paint(0xd9ad4c, 0.85f));
    add_lighthouse(place, {3.6f, 1.05f, -3.8f}, 1.5f);
    return place;
}

Place northern_lights() {
    Place place;
    place.sky = Sky::night();
    place.fill_light = {0.004f, 0.02f, 0.016f};
    add_jetty(place, -16, 5, 2.2f);
    for (const float x : {-1.9f, 1.9f}) {
        for (const float z : {4.2f, -3.0f, -10.0f}) add_lantern(place, {x, 0, z}, 1.3f, 1.6f);
    }
    add_grove(place, {-36, 1.5f, 48}, 15, 12, false);
    add_grove(place, {-8, 1.5f, -44}, 26, 14, false);
    add_cottage(place, {4, 0.2f, -24}, 10, 0xb8352c);
    add_islet(place, {48, 2, 84}, 16, false);
    add_lighthouse(place, {46, 1.8f, 82}, 19);
    return place;
}

Place open_sea() {
    Place place;
    place.sky = Sky::sunset();
    // Must stay a unit vector, since the sky compares directions with it by dot product. The glow,
    // the sun's disc and the gap in the mountains all move along with it.
    place.sky.sun_direction = euler(-7, -14, 0) * axis::forward;
    place.fill_light = {0.2f, 0.14f, 0.15f};
    add_islet(place, {20, 1.6f, 46}, 11);
    add_lighthouse(place, {19, 1.4f, 45}, 17);
    add_boat(place, {-17, -1, 25}, -20, 0x6b2a2a);
    return place;
}

}  // namespace pellora::scenery
