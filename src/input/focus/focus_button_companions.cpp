/*
 * Shows a button's filling by turning, filling or scaling an object. `REFLECT` exposes `OnFocus`
 * and `OnPressed` by name, which is how the messages from a `FocusButtonBehaviour` find them.
 * Rings that are hidden at rest depend on the order within a frame: their `update` switches the
 * picture off, and `OnFocus`, sent from the button's `late_update`, switches it on again while the
 * focus is active.
 */
#include "input/focus/focus_button_companions.h"

#include "core/core.h"
#include "engine/reflect/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "input/focus/focus_data.h"
#include "input/focus/focus_data_manager.h"

namespace pellora {
namespace {

/// The scale of a closing ring that is full.
constexpr float closed_scale = 5;

void face_camera(SceneObject& object) {
    // Without a main camera the object keeps its rotation.
    if (const Camera* camera = Camera::main()) object.look_at(camera->object().position());
}

void set_fill(SceneObject& object, float amount) {
    if (auto* image = object.get<Image>()) image->fill_amount = amount;
}

}  // namespace

REFLECT(FocusButtonCircleBehaviour, Object, METHOD(OnFocus));
REFLECT(FocusButtonCircleFillBehaviour, Object, METHOD(OnFocus), METHOD(OnPressed));
REFLECT(FocusButtonCircleRawImageBehaviour, Object, METHOD(OnFocus));
REFLECT(FocusButtonRotationBehaviour, Object, METHOD(OnFocus));
REFLECT(FocusButtonLoadingBehaviour, Object, METHOD(OnFocus));
REFLECT(FocusButtonScaleBehaviour, Object, METHOD(OnFocus), METHOD(OnPressed));

void FocusButtonCircleBehaviour::start() {
    if (Core::get_instance().display_circle_center) object().set_active(false);
    face_camera(object());
    child_ = object().child(0);
}

void FocusButtonCircleBehaviour::update() {
    if (update_look_at) face_camera(object());
    if (!Core::get_instance().display_circle_by_default) show_child(false);
}

void FocusButtonCircleBehaviour::OnFocus(FocusData& focus) {
    // Facing the camera first discards the turn of the previous message, so the rotation below
    // does not add up: a filling of 0.25 at a ratio of 360 is always a turn of 90.
    face_camera(object());
    object().rotate(euler(0, 0, ratio * focus.current_filling()));
    if (focus.is_active()) show_child(true);
}

void FocusButtonCircleBehaviour::show_child(bool shown) {
    if (auto* renderer = child_ ? child_->get<Renderer>() : nullptr) renderer->set_enabled(shown);
}

void FocusButtonRing::start() {
    if (Core::get_instance().display_circle_center) object().set_active(false);
    image_ = object().get<Graphic>();
    // Read once at the start, because `update` later changes the enabled flag that this depends
    // on.
    shown_at_rest_ = image_ && image_->enabled() && Core::get_instance().display_circle_by_default;
}

void FocusButtonRing::update() {
    if (image_ && !shown_at_rest_) image_->set_enabled(false);
}

void FocusButtonRing::show_if_active(const FocusData& focus) {
    // Only ever switches the image on; hiding it again is left to `update`.
    if (image_ && focus.is_active()) image_->set_enabled(true);
}

void FocusButtonCircleFillBehaviour::OnFocus(FocusData& focus) {
    set_fill(object(), focus.current_filling());
    show_if_active(focus);
}

void FocusButtonCircleFillBehaviour::OnPressed() {
    set_fill(object(), 0);
}

void FocusButtonCircleRawImageBehaviour::OnFocus(FocusData& focus) {
    // Sets the rotation outright, so repeated messages with the same filling give the same angle.
    object().set_local_rotation(euler(0, 0, ratio * focus.current_filling()));
    show_if_active(focus);
    if (other_receiver) other_receiver->send_message("OnFocus", &focus);
}

void FocusButtonRotationBehaviour::OnFocus(FocusData& focus) {
    object().set_local_rotation(euler(0, ratio * focus.current_filling(), 0));
    if (other_receiver) other_receiver->send_message("OnFocus", &focus);
}

void FocusButtonLoadingBehaviour::start() {
    // The reverse of the test in the other rings: this one stays only if the project wants a ring
    // in the middle. Its `OnFocus` takes a bare filling instead of a button's record.
    if (!Core::get_instance().display_circle_center) return object().set_active(false);
    if (auto* manager = FocusDataManager::get_instance()) manager->loadings.push_back(&object());
}

void FocusButtonLoadingBehaviour::OnFocus(float filling) {
    set_fill(object(), filling);
}

void FocusButtonDefaultBehaviour::start() {
    face_camera(object());
}

void FocusButtonScaleBehaviour::OnFocus(FocusData& focus) {
    face_camera(object());
    const float filling = focus.current_filling();
    // The ring shrinks as the filling grows: 0.1 gives a scale of 50, 0.5 gives 10 and 1 gives 5.
    // At zero the scale is 0, which avoids the division and leaves nothing to see.
    object().set_local_scale(filling > 0 ? closed_scale / filling : 0);
}

}  // namespace pellora
