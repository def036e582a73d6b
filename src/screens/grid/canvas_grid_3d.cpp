#include "screens/grid/canvas_grid_3d.h"

#include "core/binding/instance_holder.h"
#include "core/core.h"
#include "engine/scene/template.h"
#include "engine/ui/graphic.h"
#include "model/data_manager.h"
#include "player/scene/media.h"
#include "screens/events.h"
#include "screens/grid/grid_cell.h"
#include "screens/widgets/ugui_extension.h"
#include "vr/touch_look.h"

namespace pellora {
namespace {

using canvas_base_enstension::find_from_children;

constexpr float panel_distance = 400;

}  // namespace

void canvas_grid_base_3d::on_start() {
    canvas_base::on_start();
    init_events();
    init_data();
}

void canvas_grid_base_3d::on_late_update() {
    if (instances_initialized) update_grids();
    canvas_base::on_late_update();
}

void canvas_grid_base_3d::on_destroy() {
    canvas_base::on_destroy();
    for (PelloraBase* record : std::exchange(instances, {})) {
        if (record) record->destroy_cell();
    }
}

void canvas_grid_base_3d::init_data() {
    instances.clear();
    instances_initialized = false;
}

void canvas_grid_base_3d::init_grids() {
    for (int index = 0; PelloraBase * record : instances) record->init_cell(index++, scroll_contents);
}

void canvas_grid_base_3d::update_grids() {
    const float yaw = scroll_contents->get_or_add<OberlakeTouchRotateRoot>().diff_x;
    const float reference_weight = 0.5f - yaw / RingCell::step_degrees;
    const int reference_index = static_cast<int>(reference_weight);
    if (debug_text) debug_text->text = concat("ref_index: ", reference_index);
    for (PelloraBase* record : instances) {
        if (record) record->update_cell(reference_index, reference_weight);
    }
}

void canvas_grid_3d::init_events() {
    on_event(*this, "on_media_focus_button_3d_pressed", [this](SceneObject& cell) {
        if (auto* media = InstanceHolderExtension::GetInstance<PelloraMedia>(cell)) media_selected(*media);
    });
    on_event(*this, "on_selected_item_3d_close_pressed", [this] { media_deselected(); });
    on_event(*this, "on_selected_item_3d_do_pressed", [this](SceneObject& button) { proceed_do(button); });
}

void canvas_grid_3d::on_update() {
    canvas_base::on_update();
    if (std::exchange(instances_initialized, true)) return;
    const auto& medias = DataManager::get_instance().medias;
    instances.assign(medias.begin(), medias.end());
    log::debug("instances: ", instances.size());
    init_grids();
}

void canvas_grid_3d::media_selected(PelloraMedia& media) {
    media_deselected();
    on_selected_item_3d = instantiate("Prefabs/canvas_element/on_selected_item_3d", scroll_contents->parent());
    if (!on_selected_item_3d) return;
    on_selected_item_3d->set_local_position({0, 0, panel_distance});
    updated_selected_ui(media);
    on_selected_item_3d_close_pressed = bind_panel_button("on_selected_item_3d_close_pressed", media);
    on_selected_item_3d_do_pressed = bind_panel_button("on_selected_item_3d_do_pressed", media);
}

void canvas_grid_3d::updated_selected_ui(PelloraMedia& media) {
    if (auto* icon = find_from_children<RawImage>(*on_selected_item_3d, "icon")) media.assign_thumbnail(*icon);
    if (auto* title = find_from_children<Text>(*on_selected_item_3d, "title")) title->text = media.label;
    if (auto* label = find_from_children<Text>(*on_selected_item_3d, "button_label")) label->text = "Open";
}

SceneObject* canvas_grid_3d::bind_panel_button(std::string_view name, PelloraMedia& media) {
    SceneObject* button = find_from_children(*on_selected_item_3d, name);
    if (button) {
        InstanceHolderExtension::SetInstance(*button, &media);
    } else {
        log::warning(name, " is not find");
    }
    return button;
}

void canvas_grid_3d::media_deselected() {
    log::debug("media_deselected");
    if (SceneObject* panel = std::exchange(on_selected_item_3d, nullptr)) panel->destroy();
}

void canvas_grid_3d::proceed_do(SceneObject& button) {
    selected_model = InstanceHolderExtension::GetInstance<PelloraMedia>(button);
    if (!selected_model) return;
    uGUIExtension::HideWithLoading(button);
    if (on_selected_item_3d_close_pressed) on_selected_item_3d_close_pressed->set_active(false);
    media_open(*selected_model);
}

void canvas_grid_3d::media_open(PelloraMedia& media) {
    media.navigate();
}

void canvas_grid_3d::after_editor_focus_button_pressed() {
    DataManager::get_instance().change_all_media_delivery(true, false);
    Core::get_instance().to_home(false);
}

}  // namespace pellora
