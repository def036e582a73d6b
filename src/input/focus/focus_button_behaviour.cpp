/*
 * Ties an object to the focus system through `FocusData` records that call back into the button.
 * `init` finds or makes a collider, builds the main record around it and begins in the idle state;
 * from then on `late_update` runs the state on that record and sends the record to the receiver.
 * Presses and changes of focus arrive through the callbacks and go out as actions, messages,
 * pointer events and named events. `dispose` takes the records out of the shared manager again.
 */
#include "input/focus/focus_button_behaviour.h"

#include "core/binding/instance_holder.h"
#include "core/events/event_manager.h"
#include "editor/sheet/canvas_property.h"
#include "engine/reflect/reflect.h"
#include "engine/render/renderer.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/gui.h"
#include "input/focus/focus_behaviour.h"
#include "input/focus/focus_button_util.h"
#include "input/focus/focus_data_manager.h"
#include "input/focus/focus_state.h"
#include "vr/headset/headset_runtime.h"

namespace pellora {
namespace {

constexpr float pulse_seconds = 0.1f;
constexpr float debug_row_width = 640;

bool names_an_event(const SceneObject& object) {
    return object.name.starts_with("on_");
}

void fit_to_rectangle(BoxCollider& box) {
    const RectTransform* rect = box.object().rect();
    if (!rect) return;
    box.size = {rect->size(), 1};
    box.center = {rect->area().centre(), 0};
}

}  // namespace

REFLECT(FocusButtonBehaviour, Object, FIELD(speed), FIELD(radius), FIELD(refocus), FIELD(continuous),
        FIELD(enable_debug), FIELD(enable_scale_on_focus), FIELD(scale_on_focus), FIELD(scale_on_defocus));

void FocusButtonBehaviour::init() {
    focus_ = register_focus(init_collider());
    state_ = std::make_shared<FocusStateIdle>();
}

// The first case that applies wins: no collider when disabled, a new box even if the object has a
// collider already, then an existing collider, and a new sphere as the last resort.
Collider* FocusButtonBehaviour::init_collider() {
    if (disable_collider) return nullptr;
    if (use_box_collider) {
        auto& box = object().add<BoxCollider>();
        fit_to_rectangle(box);
        return &box;
    }
    if (auto* existing = object().get<Collider>()) return existing;

    // Half the scaled width: a rectangle 200 wide at a local scale of 0.5 gives a radius of 50.
    if (adjust_collider && object().rect()) radius = object().rect()->size().x * object().local_scale().x / 2;
    auto& sphere = object().add<SphereCollider>();
    sphere.radius = radius;
    return &sphere;
}

void FocusButtonBehaviour::add_collider(Collider& collider) {
    // The extra record has the same callbacks as the main one, but `update_state` never executes
    // it.
    focuses_.push_back(register_focus(&collider));
}

std::shared_ptr<FocusData> FocusButtonBehaviour::register_focus(Collider* collider) {
    // Holds a reference to the member, not a copy of its action, so an action assigned after
    // registration is still called, and an empty one is skipped.
    const auto forward_to = [this](const FocusAction& action) {
        return [this, &action](FocusData& focus) {
            if (action) action(object(), focus);
        };
    };
    auto focus = std::make_shared<FocusData>(
        collider, [this] { on_pressed(); }, forward_to(on_active_action), forward_to(on_inactive_action),
        std::bind_front(&FocusButtonBehaviour::on_focus, this),
        std::bind_front(&FocusButtonBehaviour::on_defocus, this), speed, refocus, continuous);

    focus_data_manager_ = FocusDataManager::get_instance();
    if (focus_data_manager_) focus_data_manager_->focuses.push_back(focus);
    return focus;
}

void FocusButtonBehaviour::dispose() {
    // Comes before the early return, so that the vibration ends even when there is no manager.
    end_pulse();
    if (!focus_data_manager_) return;
    // The callbacks hold a bare `this`, so no record may stay listed once the button is gone. Null
    // entries are swept out too.
    std::erase_if(focus_data_manager_->focuses, [this](const FocusData* focus) {
        return !focus || focus == focus_.get() ||
               std::ranges::any_of(focuses_, [focus](const auto& own) { return own.get() == focus; });
    });
}

void FocusButtonBehaviour::late_update() {
    update_state();
    update_view();
}

void FocusButtonBehaviour::update_collider() {
    if (!use_box_collider || !adjust_collider_with_content_size_fitter) return;
    if (auto* box = object().get<BoxCollider>()) fit_to_rectangle(*box);
}

void FocusButtonBehaviour::update_state() {
    if (!state_) return;
    // A null result means that the state stays. The old state is replaced only after its `execute`
    // has returned, so it is not destroyed while running.
    if (auto next = state_->execute(*focus_)) state_ = std::move(next);
}

void FocusButtonBehaviour::update_view() {
    if (receiver) receiver->send_message("OnFocus", focus());
    update_collider();
}

void FocusButtonBehaviour::draw_gui() {
    if (!enable_debug || !focus_) return;
    gui::box(gui::next_row(debug_row_width), "Focus: " + focus_->debug_print());
    gui::box(gui::next_row(debug_row_width), "State: " + state_->type().name());
    for (const auto& extra : focuses_) gui::box(gui::next_row(debug_row_width), "Focuses: " + extra->debug_print());
}

void FocusButtonBehaviour::on_pressed() {
    const std::string trace = "FocusButtonBehaviour: on_pressed() " + object().name;
    log::debug(trace);
    canvas_property::debug_log(trace);

    // The receiver hears of the press first, then the action runs, then the object's own event is
    // raised. If both objects have names that begin with "on_", two events go out.
    if (receiver) {
        receiver->send_message("OnPressed", focus());
        raise_own_event(*receiver);
    }
    // A copy, since the action may replace itself.
    if (const PressAction action = on_pressed_action) action(object());
    raise_own_event(object());
}

void FocusButtonBehaviour::raise_own_event(SceneObject& source) const {
    if (!names_an_event(source)) return;
    // Stored before the event runs, so that its handlers can find the point that was hit.
    if (auto* holder = source.get<InstanceHolder>(); holder && focus_) holder->hit_position = focus_->hit_position;
    EventManager::get_instance().execute(source.name, &source);
}

void FocusButtonBehaviour::on_focus(FocusData& focus) {
    if (enable_scale_on_focus) object().set_local_scale(scale_on_focus);
    if (on_focus_action) on_focus_action(object(), focus);
    if (focus_data_manager_ && focus_data_manager_->pointer_data) {
        // Works on a copy, so the hit point does not overwrite the one in the manager's shared
        // pointer data.
        PointerEvent event = *focus_data_manager_->pointer_data;
        event.point = focus.hit_position;
        pointer::send_enter(object(), event);
    }
    // Other buttons end here, so only those that raise named events make the controller vibrate.
    if (!names_an_event(object())) return;
    EventManager::get_instance().execute(object().name + "_focus", &object());
    start_routine(pulse_controller());
}

void FocusButtonBehaviour::on_defocus(FocusData& focus) {
    if (enable_scale_on_focus) object().set_local_scale(scale_on_defocus);
    if (on_defocus_action) on_defocus_action(object(), focus);
    if (focus_data_manager_ && focus_data_manager_->pointer_data) {
        pointer::send_exit(object(), *focus_data_manager_->pointer_data);
    }
    if (names_an_event(object())) EventManager::get_instance().execute(object().name + "_defocus", &object());
}

Routine FocusButtonBehaviour::pulse_controller() {
    // Marks the vibration as this button's own. Whichever comes first of the routine's end,
    // `live_changed` and `dispose` then stops it; later calls do nothing, and a button that is not
    // pulsing cannot cut off another's vibration.
    pulsing_ = true;
    HeadsetRuntime::get_instance().set_vibration(1, 1);
    co_await wait_seconds(pulse_seconds);
    end_pulse();
}

void FocusButtonBehaviour::end_pulse() {
    if (std::exchange(pulsing_, false)) HeadsetRuntime::get_instance().set_vibration(0, 0);
}

void FocusButtonDependOnOtherBehaviour::init() {
    FocusButtonBehaviour::init();
    // Either path may lead to nothing, which is why `update_state` tests each child before using
    // it.
    children_ = {object().find("Receiver/Plane"), object().find(FocusButtonUtil::icon_plane_path)};
    text_ = object().get_in_children<Text>();
}

void FocusButtonDependOnOtherBehaviour::update_state() {
    if (focus_behaviour) {
        const bool shown = !focus_behaviour->focus;
        for (SceneObject* child : children_) {
            if (auto* renderer = child ? child->get<Renderer>() : nullptr) renderer->set_enabled(shown);
        }
        if (text_) text_->set_enabled(shown);
        // Skipping the base call leaves the state unexecuted, so the filling does not advance
        // while the button is hidden. With no `focus_behaviour` set, this is a plain button.
        if (!shown) return;
    }
    FocusButtonBehaviour::update_state();
}

}  // namespace pellora
