/*
 * Finds the topmost graphic under the pointer once per call of `process` and turns mouse state
 * into notices for the objects that handle them. Canvases are ranked, the hit is passed up the
 * hierarchy to a receiver, and every live handler on that object is told. A singleton remembers
 * the last press, the hovered object and any drag between frames, which is how exits, clicks and
 * drags are recognised. The scene's input module runs last, after the mouse has been dealt with.
 */
#include "engine/ui/pointer.h"

#include <algorithm>

#include "engine/base/singleton.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/ui_batch.h"

namespace engine::pointer {
namespace {

using Kind = PointerHandler::Kind;
using Notice = void (PointerHandler::*)(const PointerEvent&);

/// In pixels; a press that moves less is still a click.
constexpr float drag_threshold = 8;

struct Hit {
    Handle<SceneObject> object;
    Handle<Canvas> canvas;
    Vec3 point;
};

bool is_on_screen(const Canvas* canvas) {
    return canvas && canvas->mode() == Canvas::Mode::Screen;
}

std::optional<Ray> pointer_ray(const Canvas& canvas) {
    // A screen canvas is tested in pixels, from a point far out along z. A world canvas uses its
    // own camera or else the main one, and without either there is no ray and the canvas cannot be
    // hit.
    if (is_on_screen(&canvas)) return Ray{{input::cursor_position(), -1e4f}};
    const Camera* camera = canvas.camera ? canvas.camera.get() : Camera::main();
    return camera ? std::optional(camera->screen_ray(input::mouse_position())) : std::nullopt;
}

/// Where the ray meets the xy plane of a space, in that space.
std::optional<Vec3> meet_plane(const Ray& ray, const Mat4& to_world) {
    const Mat4 to_local = glm::inverse(to_world);
    const Ray local{transform_point(to_local, ray.origin), transform_vector(to_local, ray.direction)};
    // The plane is z = 0 in local space: an origin at z -10 with direction z 2 meets it at
    // distance 5. A ray parallel to the plane divides by zero, which the finite test rejects, and
    // a negative distance lies behind the origin.
    const float distance = -local.origin.z / local.direction.z;
    return distance >= 0 && std::isfinite(distance) ? std::optional(local.at(distance)) : std::nullopt;
}

Hit hit_canvas(Canvas& canvas, const Ray& ray) {
    Hit topmost;
    const Mat4 to_world = canvas.object().world_matrix();
    for_each_graphic(canvas, [&](Graphic& graphic, const Mat4& to_canvas, Rect clip) {
        const auto point = graphic.raycast_target ? meet_plane(ray, to_world * to_canvas) : std::nullopt;
        if (point && graphic.rect().area().contains(*point) && clip.contains(transform_point(to_canvas, *point))) {
            // Graphics are visited in drawing order, so a later hit replaces an earlier one and
            // the last drawn wins. The area is tested in the graphic's space but the clip in the
            // canvas's.
            topmost = {&graphic.object(), &canvas, transform_point(to_world * to_canvas, *point)};
        }
    });
    return topmost;
}

Hit hit_under_pointer() {
    Hit best;
    std::tuple<bool, int, float> best_rank;
    const SceneObject* holder = physics::rays_holder();
    for (const Canvas::Mode mode : {Canvas::Mode::World, Canvas::Mode::Screen}) {
        for (Canvas* canvas : Canvas::roots(mode)) {
            if (holder && !canvas->object().is_below(*holder)) continue;
            const auto ray = pointer_ray(*canvas);
            const Hit hit = ray ? hit_canvas(*canvas, *ray) : Hit{};
            if (!hit.object) continue;
            const bool on_screen = is_on_screen(canvas);
            // Compared from left to right: screen canvases beat world ones, then the higher
            // sorting order wins, then the nearer hit, since a distance of 2 ranks as -2 above -5.
            // On a tie the canvas visited later wins.
            const std::tuple rank(on_screen, canvas->sorting_order,
                                  on_screen ? 0 : -glm::distance(hit.point, ray->origin));
            if (!best.object || rank >= best_rank) best = hit, best_rank = rank;
        }
    }
    return best;
}

/// The nearest object at or above the hit with a handler that wants `kind`.
SceneObject* receiver(const Hit& hit, Kind kind) {
    for (SceneObject* object = hit.object; object; object = object->parent()) {
        for (Component* component : object->get_all<Component>()) {
            const auto* handler = dynamic_cast<PointerHandler*>(component);
            if (!handler || !component->is_live() || !handler->wants(kind)) continue;
            const auto* control = dynamic_cast<Control*>(component);
            // The first live handler that wants the kind ends the search. If it is a control that
            // refuses the mouse in the world, nobody receives the event, not even an ancestor.
            return control && !control->mouse_in_world && !is_on_screen(hit.canvas) ? nullptr : object;
        }
    }
    return nullptr;
}

// Tells all live handlers on the object, whether or not they want the kind that selected it. A
// null object is ignored, so callers pass receivers on unchecked.
void notify(SceneObject* object, Notice notice, const PointerEvent& event) {
    if (!object) return;
    for (Component* component : object->get_all<Component>()) {
        auto* handler = dynamic_cast<PointerHandler*>(component);
        if (handler && component->is_live()) (handler->*notice)(event);
    }
}

class EventSystem {
public:
    void process() {
        const Hit hit = hit_under_pointer();
        over_screen_canvas_ = is_on_screen(hit.canvas);
        const PointerEvent event{input::cursor_position(), hit.point, press_.point, input::wheel()};

        // Hover is settled before the buttons, and press comes before drag and release, because
        // the later steps rely on what the press has stored.
        hover(receiver(hit, Kind::Press), event);
        if (input::down(MouseButton::Left)) press(hit, event);
        if (input::held(MouseButton::Left)) drag(event);
        if (input::up(MouseButton::Left)) release(hit, event);
        if (event.scroll != 0) notify(receiver(hit, Kind::Scroll), &PointerHandler::pointer_scrolled, event);
        run_input_module();
    }

    bool is_over_ui() const {
        // A press that began in the scene stays the scene's, wherever it wanders.
        const bool pressing = input::held(MouseButton::Left) || input::up(MouseButton::Left);
        return pressing ? press_is_ours_ : over_screen_canvas_;
    }

private:
    void hover(SceneObject* object, const PointerEvent& event) {
        if (object == hovered_) return;
        // The new object is stored before any handler runs, and the old one hears of the exit
        // before the new one hears of the entry.
        notify(std::exchange(hovered_, object), &PointerHandler::pointer_exited, event);
        notify(object, &PointerHandler::pointer_entered, event);
    }

    void press(const Hit& hit, PointerEvent event) {
        press_ = hit;
        press_position_ = event.position;
        event.press_point = hit.point;
        pressed_ = receiver(hit, Kind::Press);
        draggable_ = receiver(hit, Kind::Drag);
        dragging_ = false;
        // On a world canvas a press is claimed at once only when the same object takes both press
        // and drag. Otherwise it is claimed when a drag begins.
        press_is_ours_ = is_on_screen(hit.canvas) || (draggable_ && draggable_ == pressed_);
        // A press anywhere else ends the editing of a text field before the pressed object is
        // told.
        if (InputField* field = InputField::editing(); field && &field->object() != pressed_) field->end_edit();
        notify(pressed_, &PointerHandler::pointer_pressed, event);
    }

    void drag(PointerEvent event) {
        if (!draggable_ || !press_.canvas) return;
        // An object that also took the press is dragged from the first frame, without a threshold.
        // Any other waits: 5 pixels of movement do nothing, 8 start the drag.
        if (!dragging_ &&
            glm::distance(event.position, press_position_) < (draggable_ == pressed_ ? 0 : drag_threshold))
            return;
        // When a different object takes over the drag, the pressed one is released once and
        // forgotten, so no click can follow.
        if (!std::exchange(dragging_, true) && draggable_ != pressed_) {
            notify(std::exchange(pressed_, nullptr), &PointerHandler::pointer_released, event);
        }
        press_is_ours_ = true;
        const Mat4 to_world = press_.canvas->object().world_matrix();
        // The drag is followed on the plane of the canvas where the press began, even when the
        // pointer has left its graphics. If the ray misses that plane, no event is sent this
        // frame.
        const auto ray = pointer_ray(*press_.canvas);
        const auto point = ray ? meet_plane(*ray, to_world) : std::nullopt;
        if (!point) return;
        event.point = transform_point(to_world, *point);
        event.press_point = press_.point;
        notify(draggable_, &PointerHandler::pointer_dragged, event);
    }

    void release(const Hit& hit, const PointerEvent& event) {
        // Both are cleared before any handler runs, and an object that was pressed as well as
        // dragged is told of the release only once.
        const Handle<SceneObject> pressed = std::exchange(pressed_, nullptr),
                                  dragged = std::exchange(draggable_, nullptr);
        notify(pressed, &PointerHandler::pointer_released, event);
        if (dragged != pressed) notify(dragged, &PointerHandler::pointer_released, event);
        if (pressed == receiver(hit, Kind::Press)) notify(pressed, &PointerHandler::pointer_clicked, event);
    }

    void run_input_module() {
        const auto modules = scenes::find_all<InputModule>();
        const auto found = std::ranges::find_if(modules, &InputModule::should_activate);
        InputModule* chosen = found == modules.end() ? nullptr : *found;
        // The previous module is deactivated before the new one first runs; one that stays chosen
        // is left alone.
        if (module_ && module_ != chosen) module_->deactivate();
        module_ = chosen;
        if (chosen) chosen->process();
    }

    Hit press_;
    Vec2 press_position_;
    Handle<SceneObject> hovered_, pressed_, draggable_;
    Handle<InputModule> module_;
    bool over_screen_canvas_ = false, dragging_ = false, press_is_ours_ = false;
};

}  // namespace

bool is_over_ui() {
    return singleton<EventSystem>().is_over_ui();
}

void send_enter(SceneObject& object, const PointerEvent& event) {
    notify(&object, &PointerHandler::pointer_entered, event);
}

void send_exit(SceneObject& object, const PointerEvent& event) {
    notify(&object, &PointerHandler::pointer_exited, event);
}

void process() {
    singleton<EventSystem>().process();
}

}  // namespace engine::pointer
