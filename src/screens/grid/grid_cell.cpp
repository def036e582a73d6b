#include "screens/grid/grid_cell.h"

#include "core/binding/instance_holder.h"
#include "engine/scene/template.h"
#include "engine/ui/graphic.h"
#include "input/focus/focus_button_behaviour.h"
#include "model/console/project.h"
#include "player/scene/media.h"
#include "screens/canvas/canvas_base.h"
#include "screens/widgets/ugui_extension.h"
#include "services/loaders/extensions.h"

namespace pellora {
namespace {

constexpr float ring_radius = 500, cell_scale = 1.666f, focused_scale = 1.3f;
constexpr float icon_fade_seconds = 0.5f;
constexpr Color label_color = Color::hex(0x8d77ad);

}  // namespace

void PelloraGridCell::on_destroy() {
    if (gameobject) gameobject->destroy();
}

void RingCell::on_init() {
    data = {this, index};
    state = std::make_shared<GridStateIdle>();
    init_gameobject();
}

void RingCell::init_gameobject() {
    gameobject = instantiate("Prefabs/canvas_element/on_grid_item_3d", parent);
    button = gameobject ? canvas_base_enstension::find_from_children(*gameobject, "button") : nullptr;
    if (!button) return;
    if (auto* focus = button->get<FocusButtonBehaviour>()) {
        focus->on_focus_action = while_alive(this, [this](SceneObject& target, FocusData&) {
            target.set_local_scale(focused_scale);
            gameobject->set_sibling_index(parent->child_count() - 1);
        });
        focus->on_defocus_action = [](SceneObject& target, FocusData&) { target.set_local_scale(1); };
    }
    init_position();
    auto* icon = canvas_base_enstension::find_from_children<RawImage>(*button, "icon");
    if (icon) icon->color.a = 0;
    init_contents(icon);
    gameobject->set_active(false);
}

void RingCell::init_position() {
    const Quat turn = euler(0, step_degrees * index, 0);
    gameobject->set_local_position(turn * axis::forward * ring_radius);
    gameobject->set_local_rotation(turn);
    gameobject->set_local_scale(cell_scale);
}

void RingCell::update_text(const std::string& text) {
    for (Text* label : gameobject->get_all_in_children<Text>(Include::Inactive)) {
        label->text = text;
        label->color = label_color;
        label->font = Font::bold();
    }
}

void RingCell::on_update(int reference_index, float reference_weight) {
    state = state->execute(data);
    if (gameobject) update_visibility(reference_index, reference_weight);
}

void RingCell::update_visibility(int reference_index, float reference_weight) {
    gameobject->set_active(std::abs(index - reference_index) < visibility_range);
    const float cells_from_front = std::abs(reference_weight - 0.5f - index);
    update_transparency(clamp01(visibility_range - 0.5f - cells_from_front));
}

void RingCell::update_transparency(float alpha) {
    for (Graphic* graphic : gameobject->get_all_in_children<Graphic>()) {
        const auto* fader = graphic->object().get<FaderSimple>();
        graphic->color.a = alpha * (fader ? clamp01(fader->weight) : 1);
    }
}

PelloraMediaCell::PelloraMediaCell(int index, PelloraMedia& model, SceneObject& parent) : model(&model) {
    this->index = index;
    this->parent = &parent;
    on_init();
}

void PelloraMediaCell::init_contents(RawImage* icon) {
    button->name = "on_media_focus_button_3d_pressed";
    InstanceHolderExtension::SetInstance(*button, model);
    update_text(model->label);
    if (icon) model->assign_thumbnail(*icon);
}

PelloraProjectCell::PelloraProjectCell(int index, PelloraProject& model, SceneObject& parent) : model(&model) {
    this->index = index;
    this->parent = &parent;
    on_init();
}

void PelloraProjectCell::init_contents(RawImage* icon) {
    button->name = "on_editor_focus_button_3d_pressed";
    InstanceHolderExtension::SetInstance(*button, model);
    update_text(model->app_product_name);
    if (!icon) return;
    if (model->app_icon.empty() || model->app_icon == "/images/defaults/app_icon.png") {
        icon->texture = resources::load<Texture>("Textures/nofilter/app_icon");
        uGUIExtension::FadeIn(*icon, icon_fade_seconds);
    } else {
        RawImageExtension::load_from_url(*icon, model->app_icon);
    }
}

}  // namespace pellora
