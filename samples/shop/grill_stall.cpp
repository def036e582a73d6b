/*
 * Builds the grill scene as a tree of ModelParts for to_glb() to write. Six station points on an
 * arc round the viewer come first, and pots, trays, captions, areas and movable pieces take their
 * places from them, so a changed angle moves whatever belongs to that station. Fixed furniture
 * hangs under the square's last child, while the areas, the movable skewer and dish, and the spawn
 * boxes hang under nodes of their own.
 */
#include "content/kit/theme.h"
#include "engine/assets/painter.h"
#include "samples/shop/stall.h"

namespace pellora::samples {
namespace {

constexpr float counter_height = 1.1f;

/// The stations stand in an arc, so that one reach serves for all of them.
Vec3 station(float degrees) {
    // Turns the forward direction about the vertical, so a station's distance ahead shrinks with
    // the cosine of its angle: 1 at 0 degrees, about 0.53 at 58.
    return euler(0, degrees, 0) * axis::forward + axis::up * counter_height;
}
const Vec3 skewer_tray = station(-42), sauce_pot = station(-20), grill = station(0), finish_pot = station(20);
const Vec3 dish_stack = station(39), serving_tray = station(58);

/// Its scale is its size in centimetres.
ModelPart box_marker(Vec3 size, Vec3 centre = {}) {
    // Has no mesh, so the node's scale alone carries the size: 0.24 becomes 24.
    return {.name = "boxcollider", .position = centre, .scale = size * 100.0f};
}

ModelPart skewer() {
    constexpr float piece = 0.042f, thickness = 0.03f;
    // Models the upper half of one piece of meat. `p` runs from -1 to 1, and `rounding` falls to 0
    // at the rim, so a half turned over meets this one without a gap.
    MeshData half = MeshData::grid({8, 8}, [](Vec2 uv) {
        const Vec2 p = uv * 2.0f - 1.0f, rounding = 1.0f - p * p * p * p;
        // Draws the corners in by 15 percent: half the width is 0.021 at the middle of a side but
        // 0.01785 at a corner.
        const Vec2 outline = p * (1.0f - 0.15f * Vec2(p.y * p.y, p.x * p.x)) * piece / 2.0f;
        return Vec3(outline.x, std::sqrt(rounding.x * rounding.y) * thickness / 2, outline.y);
    });
    half.compute_normals();

    ModelPart whole{"momo_complex", skewer_tray, box({0.24f, 0.006f, 0.006f}), {"bamboo", Color::hex(0xe6d3a0)}};
    // Each side gets its own node and surface name, hence its own material. `meat` is filled
    // before the next side is added, which would end the reference.
    for (const std::string side : {"top", "bottom"}) {
        ModelPart& meat = whole.add({.name = side, .surface = {"momo_statable_" + side}});
        // Pieces sit 0.0399 apart though they are 0.042 wide, so they overlap slightly. Each is
        // turned 17 degrees further than the one before.
        for (int i = 0; i < 4; ++i) {
            meat.mesh.append(
                half, trs({i * piece * 0.95f - 0.09f, 0, 0}, euler(side == "top" ? 0 : 180, i * 17, 0), Vec3(1)));
        }
    }
    whole.add(box_marker({0.24f, thickness, piece}));
    return whole;
}

/// Rimmed, so that it carries a skewer.
ModelPart dish() {
    const Vec3 size{0.28f, 0.025f, 0.14f};
    const ModelPart shape = tub("dish", {}, size, {});
    ModelPart whole{"dish_complex", dish_stack, shape.mesh, {"china_phong", Color::hex(0xf4f7fb)}};
    whole.add(box_marker({size.x, 0.012f, size.z}));
    // Bakes the walls into the dish's single mesh, and keeps a box marker for each. A translation
    // is enough because tub() neither turns nor scales its walls.
    for (const ModelPart& wall : shape.children) {
        whole.mesh.append(wall.mesh, trs(wall.position, {}, Vec3(1)));
        whole.add(box_marker(Mesh(wall.mesh).bounds().size(), wall.position));
    }
    whole.add(area("dynamic_dish_area_norender", {0, 0.03f, 0}, {size.x, 0.06f, size.z}));
    return whole;
}

Surface embers() {
    Bitmap picture({256, 128}, Color::black);
    Painter painter(picture);
    painter.shade([](Vec2 p) {
        // The product of the sines lies between -1 and 1, so after the shift anything below -0.3
        // is fully dark and anything above 0.7 fully hot.
        const float glow =
            std::sin(p.x * 0.21f + 2 * std::sin(p.y * 0.13f)) * std::sin(p.y * 0.19f + std::sin(p.x * 0.07f));
        return mix(Color::hex(0x2a0d06), Color::hex(0xff6a1a), clamp01(glow + 0.3f));
    });
    for (float x = 4; x < 256; x += 16) painter.rect({x, 0, 6, 128}, Color::hex(0x23262b));
    return {"embers_unlit", Color::white, std::move(picture)};
}

ModelPart caption(const std::string& text, Vec3 place) {
    Bitmap face({256, 64}, theme::raised);
    Painter(face).text(text, {128, 32}, 40, theme::text);
    // Leaves out the height, so the caption moves level towards the viewer. A place straight above
    // the origin would have no direction to normalise.
    const Vec3 towards_viewer = -normalized(Vec3(place.x, 0, place.z));
    return {"caption_renderonly",
            place + towards_viewer * 0.19f + axis::up * 0.02f,
            stretched(*Mesh::quad(), {0.18f, 0.045f, 1}),
            {"caption_unlit_" + text, Color::white, std::move(face)},
            look_rotation(-towards_viewer - axis::up)};
}

// The dip area reaches from 0.04 below `place` to 0.08 above it, and the dry area starts at that
// same 0.08 and ends at 0.48, so a piece lifted out passes from one into the other.
void add_pot(ModelPart& furniture, ModelPart& areas, const std::string& name, Vec3 place, Color sauce) {
    const Vec3 size{0.3f, 0.05f, 0.18f};
    furniture.add(tub("pot", place, size, steel()));
    furniture.add(
        {"sauce_renderonly", place + axis::up * 0.035f, box({size.x, 0.002f, size.z}), {name + "_phong", sauce}});
    areas.add(area(name + "_area", place + axis::up * 0.02f, {size.x, 0.12f, 0.26f}));
    areas.add(area(name + "_dry_area", place + axis::up * 0.28f, {0.4f, 0.4f, 0.5f}));
}

}  // namespace

ModelPart grill_stall() {
    ModelPart stall = market_square("grill_stall"), areas{"pellora_area"};
    stall.components = {{{"class_type", "InteractiveConfigulator"},
                         {"interactive_system_name", "baker"},
                         {"enable_color_feedback", false},
                         {"enable_clear_effect", false}}};

    // This reference points into the stall's children, so nothing may be added to the stall while
    // it is in use. That is why the areas gather in a part of their own and join after the last
    // piece of furniture.
    ModelPart& furniture = stall.children.back();
    // Spans -1.0 to 1.1 sideways and 0.35 to 1.25 ahead. The size is fixed, so check it when a
    // station moves.
    furniture.add(table({0.05f, counter_height, 0.8f}, {2.1f, 0.9f}));
    furniture.add(tub("tray", skewer_tray, {0.43f, 0.015f, 0.12f}, steel()));
    add_pot(furniture, areas, "dip_main", sauce_pot, Color::hex(0x5a2a0c));
    add_pot(furniture, areas, "dip_finish", finish_pot, Color::hex(0x9a4a10));
    furniture.add(
        {"grill_convex", grill + axis::up * 0.025f, box({0.34f, 0.05f, 0.26f}), {"iron_phong", Color::hex(0x33373d)}});
    // Lies 1 mm above the grill's top, which is at 0.05, so that the two surfaces don't flicker
    // through each other.
    furniture.add({"embers_renderonly", grill + axis::up * 0.051f, stretched(*Mesh::quad(), {0.32f, 0.24f, 1}),
                   embers(), euler(90, 0, 0)});
    areas.add(area("yakidai_area", grill + axis::up * 0.07f, {0.34f, 0.06f, 0.26f}));
    furniture.add({"tray_convex", serving_tray, box({0.36f, 0.012f, 0.28f}), {"lacquer_phong", Color::hex(0xa8322a)}});
    areas.add(area("delivery_area", serving_tray + axis::up * 0.04f, {0.36f, 0.08f, 0.28f}));
    for (const auto& [text, place] : {std::pair("Skewers", skewer_tray),
                                      {"Sauce", sauce_pot},
                                      {"Grill", grill},
                                      {"Finish", finish_pot},
                                      {"Dishes", dish_stack},
                                      {"Serve", serving_tray}}) {
        furniture.add(caption(text, place));
    }

    stall.add(std::move(areas));
    stall.add({.name = "pellora_dynamic", .children = {skewer(), dish()}});
    stall.add({.name = "pellora_spawn",
               .children = {area("momo_complex_area_count1", skewer_tray + axis::up * 0.04f, {0.44f, 0.2f, 0.2f}),
                            area("dish_complex_area_count1", dish_stack + axis::up * 0.03f, {0.5f, 0.3f, 0.24f})}});
    stall.add(sign({0, 1.96f, 1.25f}, "Grill a skewer", "Follow its hints, and keep hold of it at the pots"));
    stall.add(
        displays({0, 1.76f, 1.25f}, {"success_count_font40_labelServed",
                                     "profit_count_currencyJPY_colorauto_font40_labelProfit", "clock_info_font40"}));
    return stall;
}

}  // namespace pellora::samples
