#include "editor/sheet/pickers.h"

#include "analytics/usage_signal.h"
#include "core/binding/instance_holder.h"
#include "core/binding/json_fill.h"
#include "core/core.h"
#include "editor/home/canvas_grid_editor.h"
#include "editor/sheet/property_manager.h"
#include "editor/sheet/write_back.h"
#include "engine/ui/graphic.h"
#include "model/bundle/bundle.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "model/levels/branding_level.h"
#include "player/scene/media.h"
#include "screens/events.h"
#include "screens/widgets/ugui_extension.h"
#include "services/loaders/extensions.h"
#include "services/network/api_manager.h"

namespace pellora {
namespace {

constexpr const char* thumbnail_item = "Prefabs/canvas_element/on_property_file_item";
constexpr int items_per_page = 12;
constexpr float item_step = -30;
constexpr Color option_ink = Color::hex(0x3a3f50);

void show_thumbnail(SceneObject& item, const std::string& path) {
    if (path.empty()) return;
    RawImage& icon = *item.get<grid_item_editor_holder>()->icon;
    TextureWithCacheExtension::load_from_urls_with_cache(icon, Core::get_instance().to_cdn(path));
}

}  // namespace

Picker::Picker(const char* item_template, std::string event, float first_item_y)
    : PagedList({item_template, 1, items_per_page, {0, first_item_y}, {0, item_step}}), event_(std::move(event)) {}

void Picker::on_start() {
    canvas_base::on_start();
    init_page_events();
    on_event(*this, event_, [this](SceneObject& item) {
        if (Object* record = InstanceHolderExtension::GetInstance<Object>(item)) on_choice(*record);
    });
    init_data();
}

void Picker::bind_item(SceneObject& item, Value record, const std::string& label) const {
    item.name = event_;
    InstanceHolderExtension::SetInstance(item, std::move(record));
    uGUIExtension::set_texts(item, label);
}

canvas_file_manager::canvas_file_manager() : Picker(thumbnail_item, "on_file_pressed") {}

void canvas_file_manager::init_data() {
    init_grids(0);
    ApiManager& api = ApiManager::get_instance();
    log::debug("call_api() : ", api.is_credential_ready());
    if (!api.is_credential_ready() || !PelloraBundle::active_bundle) return;

    is_loading = in_loading = true;
    api.post("api/project_file_list", {{"project_id", PelloraBundle::active_bundle->project}},
             while_alive(this, [this](const std::optional<std::string>& reply) {
                 log::debug("PelloraFile: api/file_list done ");
                 is_loading = in_loading = false;
                 if ((!reply || !take_files(*reply)) && status_text)
                     status_text->text = "The project's files could not be listed.";
             }));
}

bool canvas_file_manager::take_files(const std::string& reply) {
    auto files = JsonFill::create_list<PelloraFile>(reply);
    if (!files) {
        log::warning("The project's file list cannot be read: ", files.error());
        return false;
    }
    raw_instances_ = std::move(*files);
    std::ranges::copy_if(raw_instances_, std::back_inserter(instances_),
                         [](const auto& file) { return !file->parent && file->active; });
    loading_end();
    loading_indicator_update();
    init_grids(0);
    return true;
}

void canvas_file_manager::init_grid_item(int index, SceneObject& item) {
    bind_item(item, instances_[index], instances_[index]->name);
    show_thumbnail(item, instances_[index]->thumbnail_path);
}

void canvas_file_manager::on_choice(Object& record) {
    auto* file = dynamic_cast<PelloraFile*>(&record);
    if (!file) return;
    PropertyManager::get_instance().on_file_selected(*file);
    write_back::add_to_project(*file).download_files_is_missing(
        raw_instances_, [] {}, [] {});
    PelloraSignal::get_instance().on("previewer file selected", file->name);
}

canvas_media_manager::canvas_media_manager() : Picker(thumbnail_item, "on_media_pressed") {}

int canvas_media_manager::item_count() const {
    return static_cast<int>(DataManager::get_instance().medias.size());
}

void canvas_media_manager::init_grid_item(int index, SceneObject& item) {
    PelloraMedia& media = *DataManager::get_instance().medias[index];
    bind_item(item, &media, media.label);
    show_thumbnail(item, media.thumbnail_path);
}

void canvas_media_manager::on_choice(Object& record) {
    auto* media = dynamic_cast<PelloraMedia*>(&record);
    if (!media) return;
    PropertyManager::get_instance().on_media_selected(*media);
    PelloraSignal::get_instance().on("previewer media selected", media->label);
}

OptionPicker::OptionPicker(float first_item_y)
    : Picker("Prefabs/canvas_element/on_property_option_item", "on_option_pressed", first_item_y) {}

void OptionPicker::set_options(const std::string& list) {
    for (const std::string& piece : split(list, ",")) {
        OptionItem& option = *instances_.emplace_back(std::make_shared<OptionItem>());
        const auto parts = split(piece, "|");
        if (parts.size() > 2) continue;
        option.value = parts.front();
        option.key = parts.back();
    }
}

void OptionPicker::init_grid_item(int index, SceneObject& item) {
    const auto& option = instances_[index];
    bind_item(item, option, option->key);
    const bool is_current = option->value == current_value();
    for (Text* label : item.get_all_in_children<Text>()) label->color = is_current ? option_ink : Color::white;
    if (auto* field = item.get_in_children<Image>()) field->color = is_current ? Color::white : option_ink;
}

void OptionPicker::on_choice(Object& record) {
    const auto* option = dynamic_cast<OptionItem*>(&record);
    if (!option) return;
    on_option(option->value);
    PelloraSignal::get_instance().on("previewer option selected", option->value);
}

void canvas_option_manager::init_data() {
    if (branding_level) set_options(branding_level->placeholder);
    init_grids(0);
}

void canvas_option_manager::on_option(const std::string& chosen) {
    PropertyManager::get_instance().on_option_updated(chosen);
}

void canvas_convert_manager::init_data() {
    set_options("PelloraLink|Link,PelloraHotspot|Hotspot,PelloraAction|Action,PelloraMesh|Mesh");
    on_option(to_class_name);
    on_event(*this, "on_convert_confirmed", [this] {
        if (to_class_name != from_class_name) PropertyManager::get_instance().on_convert_confirmed(to_class_name);
    });
}

void canvas_convert_manager::on_option(const std::string& chosen) {
    to_class_name = chosen;
    init_grids(active_page);
    const bool is_change = to_class_name != from_class_name;
    if (confirm_text) confirm_text->set_enabled(is_change);
    uGUIExtension::show(confirm_button, is_change);
}

}  // namespace pellora
