#include "screens/local_video/finder.h"

#include "core/core.h"
#include "core/files/file_finder.h"
#include "device/intent_plugin.h"
#include "engine/base/files.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/template.h"
#include "engine/ui/graphic.h"
#include "player/scene/movie.h"
#include "player/video/video_thumbnail_raw_image.h"
#include "screens/events.h"
#include "screens/local_video/prepare.h"
#include "screens/menu/category_level.h"
#include "screens/widgets/ugui_extension.h"

namespace pellora {
namespace {

constexpr float list_width = 500;
constexpr std::string_view folder_icon = "Textures/filtered/android_icons/ic_action_collection";
constexpr std::string_view up_icon = "Textures/filtered/android_icons/ic_action_up";

std::string name_of(const std::string& path) {
    return std::filesystem::path(path).filename();
}

}  // namespace

void pellora_finder::on_awake() {
    pellora_base::on_awake();
    on_event(*this, "on_file_object", [this](SceneObject& entry) { on_file_object(entry); });
    on_file_object_original = resources::load<Template>("Prefabs/list/list_items/on_file_object");
}

void pellora_finder::on_start() {
    pellora_base::on_start();
    Core& core = Core::get_instance();
    file_finder::current_path = core.current_finder_path;
    current_path_text = uGUIExtension::find<Text>("current_path_text");
    video_thumbnail_manager = &create_thumbnail_loader();
    core.active_file_finder = std::make_shared<file_finder>("avi,mp4,3gp,ts,webm,mkv,flv,f4v");
    update_list();
}

void pellora_finder::update_list() {
    Core& core = Core::get_instance();
    if (core.active_category) core.active_category->movies.clear();
    height = 0;
    contents_parent->destroy_children();

    add_entry("..", up_icon);
    for (const std::string& path : core.active_file_finder->files) {
        video_thumbnail_manager->load_thumbnail(path, add_entry(name_of(path), video_placeholder).object());
        if (core.active_category) core.active_category->movies.push_back(std::make_shared<PelloraMovie>(path));
    }
    for (const std::string& path : core.active_file_finder->directories) add_entry(name_of(path), folder_icon);

    contents_parent->rect()->set_size({list_width, height + offset});
    contents_parent->rect()->set_anchored_position({});
    if (current_path_text) current_path_text->text = file_finder::current_path;
}

RawImage& pellora_finder::add_entry(const std::string& label, std::string_view icon) {
    height += offset;
    SceneObject& entry = on_file_object_original->instantiate(contents_parent);
    entry.set_local_position({0, -height, 0});
    entry.find("Text")->get<Text>()->text = label;
    auto& picture = *entry.find("RawImage")->get<RawImage>();
    picture.texture = resources::load<Texture>(icon);
    return picture;
}

void pellora_finder::on_file_object(SceneObject& entry) {
    const SceneObject* label = entry.find("Text");
    if (!label) return;
    const std::string name = label->get<Text>()->text;
    Core& core = Core::get_instance();
    const std::string path = core.active_file_finder->get_full_path(name);
    if (files::is_file(path)) return EventManager::get_instance().execute("on_path_changed", path);

    core.active_file_finder->find(name);
    core.current_finder_path = file_finder::current_path;
    core.save_storable();
    update_list();
}

void pellora_picture::on_start() {
    pellora_base::on_start();
    on_event(*this, "on_picture", [] { IntentPlugin::get_instance().open_gallery(); });
}

}  // namespace pellora
