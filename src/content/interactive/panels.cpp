// The labels and panels that stand in a game's world. They read right to one who looks along +z.

#include "content/kit/kit.h"
#include "engine/scene/template.h"
#include "interactive/game/roles.h"
#include "interactive/nodes/node.h"

namespace pellora {
namespace {

/// Makes `object` a canvas of `size` units, each `millimetres` long.
Canvas& world_canvas(SceneObject& object, Vec2 size, float millimetres) {
    Canvas& canvas = object.add<Canvas>(Canvas::Mode::World);
    object.add<RectTransform>().set_size(size);
    // World units are metres: a canvas 200 units wide at 1.5 millimetres is 0.3 wide in the world.
    object.set_local_scale(millimetres / 1000);
    return canvas;
}

/// Black, and as large as its font size says.
Text& print(SceneObject& canvas, float font_size) {
    Text& text = kit::label(canvas, "Text", "", kit::fill());
    text.color = Color::black;
    text.font_size = font_size;
    // With wrapping off, a text too long for its canvas runs on beyond the edge in one line and is
    // not cut.
    text.overflow = Text::Overflow::Spill;
    text.wrap = false;
    return text;
}

DEFINE_TEMPLATE("Prefabs/balloon", [](SceneObject& root) {
    // The canvas is a child, so that its offset and its small scale do not touch the root, which
    // the game may place and scale.
    SceneObject& canvas = root.add_child("Canvas");
    // Three millimetres towards the reader, who looks along +z.
    canvas.set_local_position({0, 0, -0.003f});
    world_canvas(canvas, {200, 120}, 1.5f);
    kit::shape(canvas, "Image", kit::fill(), Color::white.with_alpha(0.85f), theme::panel_radius);
    print(canvas, 28);
});

DEFINE_TEMPLATE("Prefabs/label_component", [](SceneObject& root) {
    // Here the root itself is the canvas and carries the scale of 0.0005, so whoever sets the
    // root's scale changes the label's size.
    world_canvas(root, {200, 40}, 0.5f);
    print(root, 32);
});

DEFINE_TEMPLATE("Prefabs/dynamic_status", [](SceneObject& root) {
    SceneObject& canvas = root.add_child("Canvas");
    canvas.set_local_position({0, 0.13f, 0});
    // Without the depth test, things that stand in front of the status do not hide it.
    world_canvas(canvas, {384, 96}, 0.8f).depth_test = false;
    kit::picture(canvas, "Hint", kit::fill(), RawImage::Fit::Contain);
    // Around the hint's icon.
    Image& progress = kit::shape(canvas, "Progress", kit::at({-144, 0}, {84, 84}), theme::warning, Image::round);
    // For a hint of 512 by 128, fitted into 384 by 96, everything shrinks to 0.75. A disc at 64
    // with a radius of 46 then lies 48 from the left edge, at -144 from the middle, and is 69
    // across. The ring's inner width is 84 - 2 * 8 = 68, so it closes around the disc.
    progress.border_width = 8;
    progress.fill = Image::Fill::Radial;
});

DEFINE_TEMPLATE("Prefabs/Win_dialogs", [](SceneObject& root) {
    SceneObject& canvas = root.add_child("Canvas");
    canvas.set_local_position({0, 0, 0.55f});
    Canvas& settings = world_canvas(canvas, {380, 220}, 1.1f);
    settings.depth_test = false;
    // Puts the dialog over canvases of a lower order, which matters because it has no depth test
    // either.
    settings.sorting_order = 1;
    SceneObject& panel = kit::panel(canvas, "Panel", kit::fill()).object();
    kit::icon(panel, "Icon", "emoji_events", kit::at({0, 54}, {72, 72}), theme::warning);
    kit::label(panel, "Title", "Well done!", kit::at({0, -14}, {340, 48}), kit::TextStyle::Title);
    kit::label(panel, "Text", "Every product is in its place.", kit::at({0, -62}, {340, 32}));
    root.add<EffectDestroyAfterDuration>().duration_in_seconds = 8;
});

DEFINE_TEMPLATE("prefabs/prototype/balloon", [](SceneObject& root) {
    // One metre square in the world; the panel in its middle is as wide and 0.2 high.
    world_canvas(root, {200, 200}, 5);
    auto& balloon = root.add<Interactive::Balloon>();
    SceneObject& panel =
        kit::shape(root, "Panel", kit::at({}, {200, 40}), theme::surface, theme::control_radius).object();
    balloon.balloon_root = root.rect();
    balloon.balloon_panel = panel.rect();
    balloon.text_original = &kit::label(panel, "Text", "", kit::at({}, {190, 24})).object();
    // The balloon keeps this text object but starts without showing it.
    balloon.text_original->set_active(false);
});

}  // namespace
}  // namespace pellora
