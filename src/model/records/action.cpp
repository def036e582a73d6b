/*
 * Gives the action marker its behaviour: it is built from the same prefab as a link, and a press
 * hands a phone number or web address to the platform. Its reader is the shape in which
 * PelloraBase sends the record to the console.
 */
#include "model/records/action.h"

#include "core/core.h"
#include "device/intent.h"
#include "engine/reflect/reflect.h"
#include "input/focus/focus_button_behaviour.h"

namespace pellora {

REFLECT(PelloraAction, PelloraBase3d, FIELD(type), FIELD(offset_x), FIELD(offset_y), FIELD(offset_x_view),
        FIELD(offset_y_view), FIELD(icon_thumbnail_path), FIELD(icon_contents_path), FIELD(icon_streaming),
        FIELD(title), FIELD(method), FIELD(phone_number), FIELD(url));
REFLECT(PelloraActionReader, PelloraBase3dReader, FIELD(type), FIELD(offset_x), FIELD(offset_y), FIELD(offset_x_view),
        FIELD(offset_y_view), FIELD(icon_thumbnail_path), FIELD(icon_contents_path), FIELD(icon_streaming),
        FIELD(title), FIELD(method), FIELD(phone_number), FIELD(url), FIELD(icon_size));

std::shared_ptr<PelloraBaseReader> PelloraAction::create_reader() const {
    return std::make_shared<PelloraActionReader>();
}

void PelloraAction::create(SceneObject* parent) {
    // An existing link_object means the marker is already built, so a repeated call does not make
    // a second one.
    if (!link_object) PelloraBase3d::create(parent);
}

SceneObject* PelloraAction::create_link(Vec3 position, SceneObject* parent) {
    return create_button("Prefabs/FocusButtonPelloraLink", position, parent);
}

void PelloraAction::on_press() {
    reset_filling();
    if (method == "phonecall") Intent::SendImplicitUrl("tel://" + phone_number);
    if (method == "webopen") Intent::SendImplicitUrl(url);
    PelloraBase3d::on_press();
}

void PelloraAction::apply_focus(SceneObject& button) {
    const auto& gaze = Core::get_instance().focus_behaviour;
    // Does nothing unless the button has the dependent behaviour and Core already holds a focus
    // behaviour.
    if (auto* dependent = button.get<FocusButtonDependOnOtherBehaviour>(); dependent && gaze)
        dependent->focus_behaviour = gaze;
}

}  // namespace pellora
