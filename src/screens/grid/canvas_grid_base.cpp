#include "screens/grid/canvas_grid_base.h"

#include "core/binding/instance_holder.h"
#include "core/core.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/template.h"
#include "engine/ui/graphic.h"
#include "model/branding/branding.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "model/records/folder.h"
#include "model/records/translation.h"
#include "player/scene/media.h"
#include "screens/events.h"
#include "screens/widgets/ugui_extension.h"

namespace pellora {
namespace {

constexpr float phone_item_scale = 1.8f;

}  // namespace

void PagedGrid::on_start() {
    canvas_base::on_start();
    init_events();
    init_data();
    init_grids(page_);
}

void PagedGrid::init_events() {
    on_event(*this, "on_page_previous", [this] { on_page_previous(); });
    on_event(*this, "on_page_next", [this] { on_page_next(); });
    on_event(*this, "on_grid_item", [this](SceneObject& item) { on_grid_item(&item); });
}

void PagedGrid::init_grid_item(int, SceneObject& item, PelloraBase& record) {
    item.name = "on_grid_item";
    InstanceHolderExtension::SetInstance(item, &record);
}

void PagedGrid::on_grid_item(const Value& item) {
    EventManager::get_instance().execute("on_focus_button_pressed", item);
}

void PagedGrid::init_grids(int page) {
    const auto item_template = resources::load<Template>(get_grid_item_prefab_path());
    const int count = item_template ? static_cast<int>(instances.size()) : 0;
    first_item_index = page * per_page_item_count;
    for (int cell = 0; cell < x_grid * y_grid && first_item_index + cell < count; ++cell) {
        last_item_index = first_item_index + cell;
        PelloraBase* record = instances[last_item_index];
        if (!record) continue;
        const int column = cell % x_grid, row = cell / x_grid;
        const Vec3 offset(x_offset_initial + x_offset * (column - 1), y_offset_initial + y_offset * (1 - row), 0);
        SceneObject& item = item_template->instantiate(scroll_contents);
        item.set_local_position(item.local_position() + offset);
        item.set_local_scale(scale);
        grid_items.emplace_back(&item);
        init_grid_item(last_item_index, item, *record);
    }
    on_page_previous_object->set_active(first_item_index > 0);
    on_page_next_object->set_active(first_item_index + per_page_item_count < count);
}

void PagedGrid::clear_grids() {
    for (SceneObject* item : std::exchange(grid_items, {})) {
        if (item) item->destroy();
    }
}

void PagedGrid::turn_to(int page) {
    clear_grids();
    page_ = std::max(page, 0);
    init_grids(page_);
}

void canvas_grid_language::init_data() {
    canvas_grid_base::init_data();
    languages_ = PelloraTranslation::get_available_languages();
    instances.assign(languages_.begin(), languages_.end());
}

std::string canvas_grid_language::get_grid_item_prefab_path() const {
    return "Prefabs/canvas_element/on_language_item";
}

void canvas_grid_language::init_grid_item(int index, SceneObject& item, PelloraBase& record) {
    canvas_grid_base::init_grid_item(index, item, record);
    const PelloraTranslationLevel& level = *languages_[index]->translation_level;
    uGUIExtension::set_texts(item, level.name);

    auto* image = item.get_in_children<RawImage>();
    auto flag = resources::load<Texture>("Textures/nofilter/icons/country/" + to_lower(level.country_code));
    if (!image || !flag) return;
    image->color = Color::white;
    image->rect().set_size(Vec2(flag->size() / 2));
    image->texture = std::move(flag);
}

canvas_grid::canvas_grid() : PagedGrid(active_page) {
    x_grid = y_grid = 2;
    per_page_item_count = 4;
    x_offset = 375;
    y_offset = 225;
    x_offset_initial = 185;
    y_offset_initial = -115;
    scale = 2.2f;
}

void canvas_grid::on_start() {
    if (Core::get_instance().is_android_or_ios()) scale = phone_item_scale;
    PagedGrid::on_start();
}

void canvas_grid::init_data() {
    const DataManager& data = DataManager::get_instance();
    if (PelloraBranding::get_text(branding_id::grid_content, true) == "folder") {
        instances.assign(data.folders.begin(), data.folders.end());
    } else {
        instances.assign(data.medias.begin(), data.medias.end());
    }
}

void canvas_grid::init_grid_item(int index, SceneObject& item, PelloraBase& record) {
    PagedGrid::init_grid_item(index, item, record);
    auto* scene = dynamic_cast<PelloraMedia*>(&record);
    const bool labelled = scene && PelloraBranding::get_bool(branding_id::enable_label_in_grid, true);
    uGUIExtension::set_texts(item, labelled ? scene->label : "");

    auto* image = item.get_in_children<RawImage>();
    if (!image) return;
    image->color = Color::white;
    if (scene) {
        scene->assign_thumbnail(*image);
    } else if (record.file) {
        record.file->assign_image(*image);
    }
}

}  // namespace pellora
