/*
 * Builds the shelf scene: two marked boards of cartons, a crate with an apple, and a table with a
 * scanner. The board heights and the line's depth are shared constants, used alike for the
 * furniture, the cartons and the stage nodes, so the rows stay on their boards when one changes.
 * shelf_stall() fills the static furniture first and then adds the movable products, stage, spawn
 * area, passer-by and signs to the root.
 */
#include "content/kit/theme.h"
#include "engine/assets/painter.h"
#include "samples/shop/stall.h"

namespace pellora::samples {
namespace {

const Vec3 carton_size{0.11f, 0.18f, 0.1f};
// Heights of the boards' upper faces, where the cartons stand.
constexpr float upper_board = 1.42f, lower_board = 1.08f;
/// How far ahead the boards' line runs.
constexpr float line_z = 1;
const Vec3 crate{-0.82f, 1.05f, 0.8f}, scanner_table{0.82f, 1.05f, 0.8f};

Surface carton_print(const std::string& name, std::string_view icon, Color color) {
    // Has 1200 pixels to the metre both ways, matching a carton's 0.11 by 0.18 front. Here y
    // counts from the bottom, so the coloured band lies at the top.
    Bitmap print({132, 216}, Color::hex(0xfbfaf5));
    Painter painter(print);
    painter.rect({0, 170, 132, 46}, color)
        .text(to_upper(name), {66, 192}, 32, Color::white)
        .icon(icon, {66, 122}, 76, color);
    // Widths cycle through 1, 2 and 3 pixels. The bars start 5 apart, so they never touch.
    for (int bar = 0; bar < 14; ++bar) painter.rect({31.0f + bar * 5, 8, 1.0f + bar * 7 % 3, 26}, Color::black);
    return {name, Color::white, std::move(print)};
}

/// `expire_id` says when it is due; see docs/models.md.
ModelPart carton(const Surface& print, const std::string& expire_id, Vec3 foot, float turn = 0) {
    // One millimetre before the face turned to the viewer, so that what is shown there isn't
    // buried in the carton.
    const float front = -carton_size.z / 2 - 0.001f;
    // `foot` is where the carton stands; the node sits at its middle, 0.09 higher.
    ModelPart product{print.name + "_expireid" + expire_id, foot + axis::up * carton_size.y / 2.0f, box(carton_size),
                      print, euler(0, turn, 0)};
    product.add({"consumedby_text", {0, -0.04f, front}});
    // Lies 0.02 above the carton's bottom, which is pixel 24 of the print and so within the bars,
    // at 8 to 34. Move both together.
    product.add({"barcode_position", {0, -0.07f, front}});
    return product;
}

ModelPart scanner() {
    // The body and the narrower grip overlap by 1 cm. Their undersides are level, 5 mm above the
    // table.
    MeshData shape = box({0.07f, 0.05f, 0.1f}, {0, 0, -0.03f});
    shape.append(box({0.04f, 0.04f, 0.12f}, {0, -0.005f, -0.13f}));
    return {
        "handy_container", scanner_table + Vec3(0, 0.03f, 0.08f), std::move(shape), {"scanner_phong", theme::warning}};
}

// All but two cartons stand straight on the line: the third milk is turned by 45 degrees, and the
// third juice stands 0.12 behind it.
ModelPart products() {
    const Surface milk = carton_print("milk", "local_drink", theme::accent);
    const Surface juice = carton_print("juice", "local_bar", Color::hex(0xe8851c));
    return {.name = "pellora_dynamic",
            .children = {
                carton(milk, "N5", {-0.36f, upper_board, line_z}),
                carton(milk, "N5", {-0.18f, upper_board, line_z}),
                carton(milk, "N5", {0, upper_board, line_z}, 45),
                carton(milk, "N8", {0.18f, upper_board, line_z}),
                carton(milk, "Y20", {0.36f, upper_board, line_z}),
                carton(juice, "N12", {-0.3f, lower_board, line_z}),
                carton(juice, "N12", {-0.1f, lower_board, line_z}),
                carton(juice, "N12", {0.1f, lower_board, line_z + 0.12f}),
                carton(juice, "N12", {0.3f, lower_board, line_z}),
                scanner(),
                {"apple_container",
                 crate,
                 stretched(*Mesh::sphere(), {0.075f, 0.068f, 0.075f}),
                 {"apple_phong", Color::hex(0x8fc63d)}},
            }};
}

void add_furniture(ModelPart& furniture) {
    // Puts the boards' front edge at 0.91 and their back at 1.27, so the line runs 0.09 behind the
    // front.
    constexpr float width = 1.04f, depth = 0.36f, height = 1.76f, middle_z = line_z + 0.09f;
    for (const float board : {upper_board, lower_board, 0.7f}) {
        furniture.add({"board_convex", {0, board - 0.015f, middle_z}, box({width, 0.03f, depth}), wood()});
        // The bottom board, at 0.7, carries no cartons and gets no line. The lower board equals
        // the limit and keeps its own.
        if (board < lower_board) continue;
        furniture.add({"line_renderonly", {0, board, line_z}, box({width, 0.002f, 0.02f}), {"line", theme::success}});
    }
    for (const float side : {-1, 1}) {
        // Half of width plus thickness puts the inner faces at 0.52, flush with the boards' ends.
        furniture.add(
            {"side_convex", {side * (width + 0.03f) / 2, height / 2, middle_z}, box({0.03f, height, depth}), wood()});
    }
    furniture.add({"back_convex",
                   {0, height / 2, middle_z + depth / 2},
                   box({width, height, 0.02f}),
                   {"back", Color::hex(0x3b4a5c)}});
    furniture.add(table(crate, {0.44f, 0.4f}));
    furniture.add(tub("crate", crate, {0.36f, 0.08f, 0.22f}, wood()));
    furniture.add(table(scanner_table, {0.44f, 0.4f}));
}

/// Strolls past behind the stall, too far away to take anything.
ModelPart passer_by() {
    // Clear, yet tinted like the body, so that blending at the figure's edge brings in no foreign
    // colour.
    Bitmap figure({128, 256}, theme::accent.with_alpha(0));
    Painter(figure)
        .rect({38, 0, 22, 110}, theme::raised, 8)
        .rect({68, 0, 22, 110}, theme::raised, 8)
        .rect({26, 96, 76, 110}, theme::accent, 24)
        .circle({64, 230}, 22, Color::hex(0xe8b894));
    // The quad is raised by half its height, which puts the node's origin at the feet. The route
    // ends where it began, so it repeats without a jump: 12 metres each way in 16 seconds.
    return {.name = "customer",
            .mesh = stretched(*Mesh::quad(), {0.85f, 1.7f, 1}, {0, 0.85f, 0}),
            .surface = {"customer", Color::white, std::move(figure)},
            .route = {{-6, 0, 0}, {6, 0, 0}, {-6, 0, 0}},
            .seconds_per_leg = 16};
}

}  // namespace

ModelPart shelf_stall() {
    ModelPart stall = market_square("shelf_stall");
    // Uses the last child at once, because adding to the stall may move it.
    add_furniture(stall.children.back());
    stall.add(products());
    stall.add({.name = "pellora_stage",
               .children = {{"upper", {0, upper_board, line_z}}, {"lower", {0, lower_board, line_z}}}});
    stall.add({.name = "pellora_spawn",
               .children = {area("apple_container_area_count3", crate + axis::up * 0.08f, {0.38f, 0.18f, 0.24f})}});
    // The tagged node takes from the shelf as its children do, so it stands behind the stall with them.
    stall.add({.name = "pellora_character", .position = {0, 0, 6}, .children = {passer_by()}});
    stall.add(sign({0, 2.01f, line_z}, "Face the shelf", "Straighten what is red, and drop what is magenta"));
    // The plates' lower edge is at 1.765, just clear of the shelf's 1.76, and their upper edge at
    // 1.855 stays below the sign, which starts at 1.87.
    stall.add(displays({0, 1.81f, line_z},
                       {"remained_count_font40_labelTo fix", "scoreup_count_font40_labelScore", "clock_info_font40"}));
    return stall;
}

}  // namespace pellora::samples
