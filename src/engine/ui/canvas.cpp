/*
 * Gathers the outermost canvases, fits the screen ones to the window and walks each one's object
 * tree, handing enabled graphics to one batch per canvas. Matrix and clip go down the recursion,
 * so an object affects its descendants but not its siblings. Drawing reads the size and transform
 * that fitting last wrote, so a new window size shows only after another fit.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/host/host.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_batch.h"

namespace engine {
namespace {

using GraphicVisit = std::function<void(Graphic&, const Mat4&, Rect)>;

// The result stays axis-aligned: a rotated area cuts by its bounding box, not by its slanted
// edges.
Rect narrowed(Rect clip, Rect area, const Mat4& to_canvas) {
    const Bounds box = Bounds{{area.min(), 0}, {area.max(), 0}}.transformed(to_canvas);
    return Rect::between(glm::max(clip.min(), Vec2(box.min)), glm::min(clip.max(), Vec2(box.max)));
}

void visit_graphics(const SceneObject& object, const Mat4& to_canvas, Rect clip, const GraphicVisit& visit) {
    for (Graphic* graphic : object.get_all<Graphic>()) {
        if (graphic->enabled()) visit(*graphic, to_canvas, clip);
    }
    if (object.child_count() == 0) return;
    // The object's own graphics have already been visited with the outer clip, so a `Clip` cuts
    // only what lies below it.
    if (const Clip* cut = object.get<Clip>(); cut && cut->enabled() && object.rect()) {
        clip = narrowed(clip, object.rect()->area(), to_canvas);
    }
    for (int i = 0; i < object.child_count(); ++i) {
        const SceneObject& child = *object.child(i);
        if (child.active_in_hierarchy()) visit_graphics(child, to_canvas * child.local_matrix(), clip, visit);
    }
}

}  // namespace

// Asks the ancestors first, so the outermost canvas wins, enabled or not; null when there is none.
Canvas* Canvas::root_of(const SceneObject& object) {
    Canvas* outer = object.parent() ? root_of(*object.parent()) : nullptr;
    return outer ? outer : object.get<Canvas>();
}

std::vector<Canvas*> Canvas::roots(Mode mode) {
    auto canvases = scenes::find_all<Canvas>();
    std::erase_if(canvases, [mode](Canvas* canvas) {
        return !canvas->enabled() || canvas->mode_ != mode || root_of(canvas->object()) != canvas;
    });
    // Lower orders are drawn first, and equal ones keep the order they were found in.
    std::ranges::stable_sort(canvases, {}, &Canvas::sorting_order);
    return canvases;
}

void Canvas::awake() {
    object().get_or_add<RectTransform>();
    fit_to_screen();
}

void Canvas::set_mode(Mode mode) {
    if (std::exchange(mode_, mode) == mode) return;
    if (mode == Mode::Screen) return fit_to_screen();
    // Without a reference size, the rect keeps the size it had.
    if (reference_size != Vec2()) object().get_or_add<RectTransform>().set_size(reference_size);
    object().set_local_position({});
    object().set_local_rotation({});
    object().set_local_scale(1);
}

void Canvas::fit_to_screen() {
    if (mode_ != Mode::Screen || root_of(object()) != this) return;
    const Vec2 window = screen::size();
    // The smaller ratio lets the whole reference area fit: an 800x600 reference in a 1920x1080
    // window gives min(2.4, 1.8) = 1.8, and a rect about 1067 by 600 units.
    const float scale =
        reference_size == Vec2() ? 1 : std::min(window.x / reference_size.x, window.y / reference_size.y);
    RectTransform& rect = object().get_or_add<RectTransform>();
    rect.pivot = Vec2(0.5f);
    rect.set_size(window / scale);
    object().set_position({window * 0.5f, 0});
    object().set_rotation({});
    // Dividing by the parent's scale cancels it, so one unit still covers `scale` pixels.
    object().set_local_scale(object().parent() ? scale / object().parent()->world_scale() : Vec3(scale));
}

void for_each_graphic(const Canvas& canvas, const GraphicVisit& visit) {
    visit_graphics(canvas.object(), Mat4(), unclipped, visit);
}

void draw_canvas(const Canvas& canvas, const Viewpoint& viewpoint, std::uint32_t culling_mask) {
    UiBatch batch(canvas.object().world_matrix(), viewpoint, canvas.mode() == Canvas::Mode::World && canvas.depth_test);
    for_each_graphic(canvas, [&](Graphic& graphic, const Mat4& to_canvas, Rect clip) {
        // Skips this graphic alone; its children are tested by their own layers.
        if (!is_layer_in(culling_mask, graphic.object().layer)) return;
        batch.to_canvas = to_canvas;
        batch.clip = clip;
        batch.material = graphic.material.get();
        graphic.draw(batch);
    });
}

void fit_screen_canvases() {
    for (Canvas* canvas : Canvas::roots(Canvas::Mode::Screen)) canvas->fit_to_screen();
}

void draw_screen_canvases() {
    const Viewpoint pixels{orthographic(Rect::between({}, screen::size()))};
    for (Canvas* canvas : Canvas::roots(Canvas::Mode::Screen)) draw_canvas(*canvas, pixels, ~0u);
}

}  // namespace engine
