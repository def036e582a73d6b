/*
 * Builds the button of an input marker and turns its value one step at each on_next. create places
 * the button on the sphere around the viewer, and create_input connects the press and gaze
 * callbacks and keeps the button's holder, through which later redraws reach its labels and icons.
 * on_next then steps the value, redraws, applies the effect and, if the whole group is on target,
 * navigates.
 */
#include "player/inputs/input.h"

#include <algorithm>
#include <set>

#include "core/binding/instance_holder.h"
#include "core/core.h"
#include "core/utils/oberlake_utils.h"
#include "engine/physics/collider.h"
#include "engine/reflect/reflect.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/controls.h"
#include "input/focus/focus_button_util.h"
#include "input/focus/focus_data.h"
#include "model/files/file.h"
#include "model/records/effect.h"
#include "player/markers/hotspot_holder.h"
#include "player/scene/media.h"
#include "services/loaders/url_loaders.h"

namespace pellora {
namespace {

/// The overlay is fully there when a third of the ring is.
constexpr float overlay_gain = 3;

void show_icon(RawImage& icon, const PelloraFile& file) {
    // A picture that is still on its way would keep the new one out.
    if (auto* earlier = icon.object().get<RawImageLoadFromUrl>()) earlier->remove();
    file.assign_image(icon);
}

}  // namespace

// clang-format off
REFLECT(PelloraInput, PelloraBase3d,
        FIELD(type), FIELD(use_label), FIELD(offset_x), FIELD(offset_y), FIELD(offset_x_view), FIELD(offset_y_view),
        FIELD(icon_thumbnail_path), FIELD(icon_contents_path), FIELD(icon_streaming),
        FIELD(input_type), FIELD(input_count), FIELD(input_default), FIELD(input_target), FIELD(input_value));
REFLECT(PelloraInputReader, PelloraBaseReader,
        FIELD(type), FIELD(use_label), FIELD(offset_x), FIELD(offset_y), FIELD(offset_x_view), FIELD(offset_y_view),
        FIELD(offset_x_ratio), FIELD(offset_y_ratio), FIELD(icon_thumbnail_path), FIELD(icon_contents_path),
        FIELD(icon_streaming), FIELD(icon_size), FIELD(size));
// clang-format on

void PelloraInput::create(SceneObject* parent) {
    // link_object is the guard: a marker that has its button is not built twice.
    if (link_object) return;
    link_object = create_input(position_on_sphere(), size, parent);
    finish_creation(link_object);
}

SceneObject* PelloraInput::create_input(Vec3 position, float radius, SceneObject* parent) {
    log::debug("create_input");
    // The callbacks that use `this` go through while_alive, since the button may call them later.
    // `draining` needs no such care: it holds only a copy of the radius.
    const auto pressed = while_alive(this, [this](SceneObject& target) { on_pressed_action(target); });
    const auto draining = [radius](SceneObject& target, FocusData& focus) {
        // A radius of 80 gives a collider of 40. With the gain of 3, a ring filled to 0.2 gives an
        // overlay visibility of 0.6, and one filled to a third gives 1.
        if (auto* sphere = target.get<SphereCollider>()) sphere->radius = radius / 2;
        Core::get_instance().overlay_visibility = focus.current_filling() * overlay_gain;
    };
    const auto filling = while_alive(this, [this, draining](SceneObject& target, FocusData& focus) {
        if (destination) Core::get_instance().overlay_text = destination->label;
        draining(target, focus);
    });
    SceneObject* button = FocusButtonUtil::create_focus_button(
        position, pressed, fill_seconds(), radius, "Prefabs/FocusButtonPelloraInput",
        /*debug=*/false, filling, draining, {}, {}, /*refocus=*/true, /*continuous=*/true);
    if (!button) return nullptr;

    holder = button->get<HotspotHolder>();
    // Must be read before the first update_look_and_feel, which resizes this very icon. Each
    // redraw scales from this stored size, so the scaling never adds up: a width of 200 at
    // icon_size 50 is 100 every time.
    if (holder && holder->icon) template_icon_size_ = holder->icon->rect().size();
    update_look_and_feel();
    apply_parent(parent, *button, position);
    if (auto* control = button->get_in_children<Button>())
        InstanceHolderExtension::SetInstance(control->object(), this);
    return button;
}

Vec3 PelloraInput::position_on_sphere() const {
    // The ratios are percentages, so an offset_y_ratio of 50 becomes 0.5.
    return OberlakeUtils::uv_to_spherical(offset_z, offset_x_ratio / 100, offset_y_ratio / 100);
}

void PelloraInput::update_view() {
    PelloraBase3d::update_view();
    if (link_object) link_object->set_local_position(position_on_sphere());
}

// Does nothing until create_input has found a holder, so it may be called before the button
// exists. With default 0, target 3, value 1 and count 5 the label starts "0-3-1/5".
void PelloraInput::update_look_and_feel() {
    if (!holder) return;
    for (Text* text : {holder->label.get(), holder->label_shadow.get()}) {
        if (text)
            text->text = concat(input_default, '-', input_target, '-', input_value, '/', input_count, ' ', is_true());
    }

    // There may be fewer icons than values, and an entry may be null. In both cases the picture
    // stays as it was and only its size is set: with 3 icons, value 3 keeps the earlier one.
    const bool has_icon = input_value >= 0 && input_value < std::ssize(icons) && icons[input_value];
    for (RawImage* image : {holder->icon.get(), holder->right_icon.get()}) {
        if (!image) continue;
        image->rect().set_size(template_icon_size_ * icon_size / 100.0f);
        if (has_icon) show_icon(*image, *icons[input_value]);
    }
}

void PelloraInput::on_next() {
    // The value has to change first, because the redraw and the group check both read it.
    update_input_value();
    update_look_and_feel();
    apply_effect();
    if (is_all_true()) on_naviate();
}

void PelloraInput::update_input_value() {
    // Widened to 64 bits so that adding 1 cannot overflow. With a count of 5, 3 goes to 4 and 4
    // back to 0; a value already past the count also returns to 0.
    input_value = std::int64_t{input_value} + 1 < input_count ? input_value + 1 : 0;
}

void PelloraInput::apply_effect() {
    if (effect_press) effect_press->apply();
}

/// In a ring of inputs that name each other, the one at which the ring closes.
const PelloraInput& PelloraInput::head_of_group() const {
    // Stops the walk when an input comes up a second time. From A in A, B, C, B it ends at B; in a
    // plain ring it ends where it began.
    std::set<const PelloraInput*> seen;
    const PelloraInput* input = this;
    while (input->relative_input && seen.insert(input).second) input = input->relative_input;
    return *input;
}

bool PelloraInput::is_all_true() const {
    const PelloraInput& head = head_of_group();
    // A null member counts as not true and keeps the group closed. A head without members decides
    // alone.
    return head.is_true() && std::ranges::all_of(head.relative_inputs,
                                                 [](const PelloraBase* member) { return member && member->is_true(); });
}

void PelloraInput::on_naviate() {
    if (last_target) last_target->destroy();
    if (destination) destination->do_navigate();
}

}  // namespace pellora
