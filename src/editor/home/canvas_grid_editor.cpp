#include "editor/home/canvas_grid_editor.h"

#include "analytics/usage_signal.h"
#include "core/binding/instance_holder.h"
#include "core/config_manager.h"
#include "core/core.h"
#include "core/utils/time_utils.h"
#include "device/enduser_device_manager.h"
#include "device/update_manager.h"
#include "editor/home/forge_manager.h"
#include "engine/ui/controls.h"
#include "model/bundle/bundle.h"
#include "model/console/project.h"
#include "model/console/project_data_manager.h"
#include "model/data_manager.h"
#include "screens/events.h"
#include "screens/widgets/ugui_extension.h"
#include "services/cache/download.h"

namespace pellora {
namespace {

constexpr const char* cell_event = "on_editor_focus_button_pressed";
constexpr float cell_scale = 2.5f, phone_cell_scale = 2;

bool in_editor() {
    return Core::get_instance().enable_editor_mode;
}

}  // namespace

void grid_item_editor_holder::update() {
    if (!project) return;
    if (project->updating) {
        uGUIExtension::show(download_background, true);
        uGUIExtension::show(loading, true);
    }
    const DownloadProgress* download = project->get_latest_download_progress();
    if (!download || !project->updating) return;

    constexpr std::int64_t megabyte = 1 << 20;
    slider->set_value(download->total_progress, Notify::No);
    progress->text = concat("Files: ", download->proceeded_count, " / ", download->total_count);
    each_progress->text = concat(download->downloaded_byte / megabyte, " / ", download->total_byte / megabyte, "MB");
    for (SceneObject* part : {&slider->object(), &progress->object(), &each_progress->object()}) part->set_active(true);
}

canvas_grid_editor::canvas_grid_editor()
    : PagedList({"Prefabs/canvas_element/on_grid_item_editor", 3, 2, {-225, 110}, {225, -225}}) {}

void canvas_grid_editor::on_start() {
    canvas_base::on_start();
    uGUIExtension::show(modal_update_root, false);
    init_page_events();
    on_event(*this, cell_event, [this](SceneObject& cell) { on_cell_pressed(cell); });
    init_data();
    PelloraSignal::get_instance().clear();
    ForgeManager::get_instance().init();
}

void canvas_grid_editor::init_data() {
    PelloraBundle::open_required = false;
    if (in_editor()) {
        init_grids(0);
        set_status("Loading your projects…");
        return ProjectDataManager::get_instance().init();
    }

    instances_initialized_ = true;
    const auto project = DataManager::get_instance().project;
    if (!project) return Core::get_instance().to_home(false);
    opened_name_ = project->app_product_name;
    project->ensure_files_and_open(PelloraBundle::raw_result, while_alive(this, [this] { loading_start(); }), true);
}

void canvas_grid_editor::on_update() {
    canvas_base::on_update();
    update_device();
    if (modal_update_root && modal_update_root->active_self()) return;

    if (!instances_initialized_ && ProjectDataManager::get_instance().initialized) show_projects();
    watch_opening();
    if (!PelloraBundle::on_update()) show_failure();
    if (!in_editor()) return;
    check_timeout();
    check_online();
}

void canvas_grid_editor::update_device() {
    if (ProjectDataManager::get_instance().initialized) {
        if (!std::exchange(init_state_called_, true)) {
            EnduserDeviceManager::get_instance().init_state();
        } else if (!std::exchange(init_update_called_, true)) {
            UpdateManager::get_instance().on_init();
        }
    }
    UpdateManager::get_instance().on_update([this] {
        uGUIExtension::show(modal_update_root, true);
        uGUIExtension::show(canvas_root, false);
    });
}

void canvas_grid_editor::show_projects() {
    const auto& projects = ProjectDataManager::get_instance().projects;
    instances.assign(projects.begin(), projects.end());
    instances_initialized_ = true;
    init_grids(active_page);
    set_status(instances.empty() ? "There are no projects here yet." : "");
    PelloraSignal::get_instance().on("previewer home");
    arm_timeout();
}

void canvas_grid_editor::set_status(std::string text) {
    if (status_text) status_text->text = std::move(text);
}

void canvas_grid_editor::init_grids(int page) {
    online_start_time_ = TimeUtils::now_in_milliseconds();
    PagedList::init_grids(page);
}

void canvas_grid_editor::init_grid_item(int index, SceneObject& item) {
    PelloraProject* project = instances[index];
    if (!project) return;
    item.name = cell_event;
    item.set_local_scale(Core::get_instance().is_android_or_ios() ? phone_cell_scale : cell_scale);
    InstanceHolderExtension::SetInstance(item, project);
    uGUIExtension::set_texts(item, project->app_product_name);

    auto& holder = *item.get<grid_item_editor_holder>();
    holder.project = project;
    project->assign_image(*holder.icon);
}

void canvas_grid_editor::on_cell_pressed(SceneObject& cell) {
    auto* project = InstanceHolderExtension::GetInstance<PelloraProject>(cell);
    if (!project) return;
    online_start_time_ = TimeUtils::now_in_milliseconds();
    if (!project->updating) open_project(*project);
    PelloraSignal::get_instance().on("previewer project selected", project->app_product_name);
    show_alone(cell);
}

void canvas_grid_editor::open_project(PelloraProject& project) {
    loading_start();
    set_status("");
    start_time_.reset();
    opening_ = &project;
    opened_name_ = project.app_product_name;
    project.update_bundle(while_alive(this, [this] { opening_ = nullptr; }), true);
}

void canvas_grid_editor::watch_opening() {
    if (!opening_ || opening_->updating) return;
    const PelloraProject& project = *std::exchange(opening_, nullptr);
    if (PelloraBundle::open_required) return;
    show_failure();
    // The failed request has made the system offline, which would fail the next try as well.
    ConfigManager& config = ConfigManager::get_instance();
    if (config.offline() && !ProjectDataManager::get_instance().init_failed) config.init({}, project.hash);
}

void canvas_grid_editor::show_failure() {
    loading_end();
    init_grids(active_page);
    set_status(concat("“", opened_name_, "” could not be opened."));
}

void canvas_grid_editor::arm_timeout() {
    const auto config = ConfigManager::get_instance().app_config;
    if (!config || !config->enable_skip_3d_model) return;
    start_time_ = TimeUtils::now_in_milliseconds();
    on_dirty_start(config->whispersync_internval);
    PelloraSignal::get_instance().on("previewer home timout enabled", concat(config->whispersync_internval, "min"));
}

void canvas_grid_editor::check_timeout() {
    if (!start_time_ || TimeUtils::elapsed_in_milliseconds(*start_time_) <= timeout) return;
    start_time_.reset();
    if (instances.empty() || !instances.front()) return;
    PelloraProject& first = *instances.front();
    PelloraSignal::get_instance().on("previewer home timouted", first.app_product_name + " is opening");
    open_project(first);
}

void canvas_grid_editor::check_online() {
    // Opening a project fetches the configuration anew, and for that long there is none.
    if (!ConfigManager::get_instance().offline() || in_loading) return;
    if (TimeUtils::elapsed_in_milliseconds(online_start_time_) > online_check_duration)
        Core::get_instance().to_home(true);
}

}  // namespace pellora
