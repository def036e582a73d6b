/*
 * Makes the surroundings and the building blocks that both stalls share. market_square() returns a
 * root with sky, trees and paving, to which a stall adds its own parts, while table(), tub(),
 * sign(), displays() and area() return loose parts for the caller to hang in the tree. Positions
 * are relative to the parent, with the floor at height 0. Surfaces with a fixed name, such as wood
 * and steel, end up as one material however often they are made.
 */
#include "samples/shop/stall.h"

#include "content/kit/theme.h"
#include "engine/assets/painter.h"

namespace pellora::samples {
namespace {

constexpr float square_radius = 14;
/// Beyond the links, which float 500 away.
constexpr float sky_radius = 900;

ModelPart sky() {
    Bitmap picture({4, 512}, Color::black);
    Painter(picture).shade([](Vec2 pixel) {
        // Runs from -1 at the bottom of the picture through 0 at the horizon, row 256, to 1 at the
        // top.
        const float height = pixel.y / 256 - 1;
        // The ground reaches its full green a twelfth of the way down, about 21 rows. The square
        // root makes the blue deepen quickly: a quarter of the way up it is already half mixed.
        return height < 0 ? mix(Color::hex(0xb5cfa0), Color::hex(0x6f9e58), clamp01(-height * 12))
                          : mix(Color::hex(0xdcecf5), Color::hex(0x4a90d4), std::sqrt(height));
    });
    MeshData dome = stretched(*Mesh::sphere(), Vec3(2 * sky_radius));
    // Turns the sphere's faces inwards, as the viewer stands inside it; otherwise they would be
    // culled.
    std::ranges::reverse(dome.triangles);
    return {"pellora_background", {}, std::move(dome), {"sky", Color::white, std::move(picture)}};
}

ModelPart paving() {
    Bitmap tile({128, 128}, Color::hex(0xa89f90));
    Painter(tile).rect({2, 2, 124, 124}, Color::hex(0xcfc6b6), 6);
    // One metre thick and sunk by half of that, so its top is the floor at height 0.
    MeshData ground = box({2 * square_radius, 1, 2 * square_radius}, {0, -0.5f, 0});
    // Repeats the tile 40 times over 28 metres, so each slab is 0.7 wide. This needs a texture
    // that repeats, which is glTF's default.
    for (Vec2& uv : ground.uvs) uv *= 40;
    return {"ground_convex", {}, std::move(ground), {"paving", Color::white, std::move(tile)}};
}

ModelPart trees() {
    ModelPart crowns{.name = "trees", .surface = {"leaves", Color::hex(0x5d9b4c)}};
    ModelPart trunks{.name = "trunks", .surface = {"bark", Color::hex(0x6b4a2f)}};
    for (int i = 0; i < 12; ++i) {
        // Twelve trees, 30 degrees apart, at distances of 13, 12 and 11 in turn, so that they
        // don't form a plain ring.
        const Vec3 foot = euler(0, i * 30 + 12, 0) * axis::forward * (square_radius - 1 - i % 3);
        crowns.mesh.append(stretched(*Mesh::sphere(), {2.8f, 3.0f + i % 2, 2.8f}, foot + axis::up * 3.4f));
        trunks.mesh.append(box({0.3f, 2.4f, 0.3f}, foot + axis::up * 1.2f));
    }
    // One part has one surface, so the trunks hang below the crowns as a part of their own.
    crowns.add(std::move(trunks));
    return crowns;
}

}  // namespace

Surface wood() {
    Bitmap grain({128, 128}, Color::black);
    Painter(grain).shade([](Vec2 p) {
        return mix(Color::hex(0xc99b62), Color::hex(0xb98851),
                   0.5f + 0.5f * std::sin(p.y * 0.7f + 2 * std::sin(p.x * 0.05f + p.y * 0.13f)));
    });
    return {"wood", Color::white, std::move(grain)};
}

Surface steel() {
    return {"steel_phong", Color::hex(0xb9c0c8)};
}

ModelPart market_square(std::string name) {
    // The static node must stay last, because the stalls reach it as the last child.
    return {.name = std::move(name), .children = {sky(), trees(), {.name = "pellora_static", .children = {paving()}}}};
}

ModelPart table(Vec3 top, Vec2 size) {
    constexpr float thickness = 0.05f, leg = 0.05f;
    ModelPart board{"table_convex", top, box({size.x, thickness, size.y}, {0, -thickness / 2, 0}), wood()};
    ModelPart& legs = board.add({.name = "legs_renderonly", .surface = steel()});
    for (const Vec2& corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, -1), Vec2(1, 1)}) {
        const Vec2 foot = corner * (size / 2.0f - leg);
        // Reaches from the board's underside to the floor: with the top at 1.05, a leg is 1.0 long
        // and its middle 0.55 below the top. The top must be higher than the board is thick.
        legs.mesh.append(box({leg, top.y - thickness, leg}, {foot.x, -(top.y + thickness) / 2, foot.y}));
    }
    return board;
}

ModelPart tub(std::string name, Vec3 position, Vec3 size, Surface surface) {
    constexpr float wall = 0.01f;
    ModelPart whole{name + "_convex", position, box({size.x, wall / 2, size.z}), surface};
    for (const float side : {-0.5f, 0.5f}) {
        // These two walls are longer by one thickness and the other two shorter by one, so the
        // corners close without overlapping.
        whole.add({"wall_convex", {side * size.x, size.y / 2, 0}, box({wall, size.y, size.z + wall}), surface});
        whole.add({"wall_convex", {0, size.y / 2, side * size.z}, box({size.x - wall, size.y, wall}), surface});
    }
    return whole;
}

ModelPart sign(Vec3 position, std::string_view title, std::string_view advice) {
    // Both pairs come to 800 pixels a metre, so the text isn't distorted. Change them together.
    constexpr Vec2 pixels{1024, 224}, metres{1.28f, 0.28f};
    Bitmap face(Size(pixels), theme::raised.with_alpha(0));
    Painter(face)
        .rect({0, 0, pixels.x, pixels.y}, theme::raised, 28)
        .text(title, {512, 164}, 68, theme::text)
        .text(advice, {512, 92}, 42, theme::warning);
    ModelPart board{
        "pellora_logo", position, stretched(*Mesh::quad(), {metres, 1}), {"sign", Color::white, std::move(face)}};

    // The keys of the desktop's headset, on a line of its own that shows only where hands hold what they grab.
    constexpr float line_height = 64;
    Bitmap line({1024, static_cast<int>(line_height)}, theme::raised.with_alpha(0));
    Painter(line).text("Hold G to grab  ·  wheel: reach  ·  Q E Z X R: turn", {512, line_height / 2}, 38,
                       theme::text_muted);
    // The 64-pixel line becomes 0.08 high, with its middle 0.0475 above the board's lower edge,
    // which leaves it clear of the advice above.
    const float height = metres.y * line_height / pixels.y, from_bottom = metres.y * 38 / pixels.y;
    board.add({.name = "controls_hint",
               .position = {0, from_bottom - metres.y / 2, -0.002f},
               .mesh = stretched(*Mesh::quad(), {metres.x, height, 1}),
               .surface = {"controls_hint", Color::white, std::move(line)},
               .components = {{{"class_type", "PelloraHandEnabler"}}}});
    return board;
}

ModelPart displays(Vec3 centre, const std::vector<std::string>& names) {
    constexpr float pitch = 0.43f;
    // Light, so that the counters' dark text reads on it, and framed in the sign's colour.
    Bitmap face({512, 108}, theme::raised.with_alpha(0));
    Painter(face).rect({0, 0, 512, 108}, theme::raised, 24).rect({7, 7, 498, 94}, theme::text, 18);
    ModelPart row{"pellora_ui", centre};
    for (const std::string& name : names) {
        // The children added so far serve as the index: three names land at -0.43, 0 and 0.43, two
        // at -0.215 and 0.215.
        const float x = (row.children.size() - (names.size() - 1) / 2.0f) * pitch;
        row.add({name, {x, 0, 0}, stretched(*Mesh::quad(), {pitch - 0.01f, 0.09f, 1}), {"plate", Color::white, face}});
    }
    return row;
}

ModelPart area(std::string name, Vec3 centre, Vec3 size) {
    // The size is in the mesh here, not in the node's scale as with the box markers of the grill.
    return {std::move(name), centre, box(size), {"area"}};
}

}  // namespace pellora::samples
