/*
 * Switches between the fixed scenes and sets up the one that is active. The id in `Core` is the
 * only link to the active level, and `get_active` looks it up in the data each time. `go` cleans
 * up the old level, stores the new id and raises an event; `apply` then builds the view and its
 * buttons and starts the clock that `on_update` reads. The list of heard commentaries is shared by
 * all levels, while buttons, commentary object and clock belong to each one.
 */
#include "player/scene/scene_level.h"

#include <algorithm>

#include "core/core.h"
#include "core/events/event_manager.h"
#include "core/preferences/core_storable.h"
#include "core/utils/oberlake_utils.h"
#include "core/utils/time_utils.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "model/data_manager.h"
#include "player/scene/link_level.h"
#include "player/scene/scene_sounds.h"
#include "player/video/video_thumbnail_raw_image.h"
#include "screens/menu/category_level.h"

namespace pellora {

REFLECT(PelloraSceneLevel, Object, FIELD(pellora_scene_level_id), FIELD(title), FIELD(title_arabic), FIELD(image),
        FIELD(music), FIELD(music_volume), FIELD(audio), FIELD(audio_volume), FIELD(type), FIELD(geometry),
        FIELD(width), FIELD(height), FIELD(offset), FIELD(timeout), FIELD(timeout_scene_level_id), FIELD(loop),
        FIELD(u_count), FIELD(v_count), FIELD(home));

namespace {

/// A timeout that leads beyond this id leads home.
constexpr int last_level_id = 1000;
/// A single view shows this much of the field of view that two lenses do.
constexpr float single_view_share = 2.0f / 3;

void destroy_active_level() {
    if (auto* level = PelloraSceneLevel::get_active()) level->destroy();
}

}  // namespace

PelloraSceneLevel* PelloraSceneLevel::get_active() {
    return find(Core::get_instance().active_pellora_scene_level_id);
}

// A linear search, so when two rows share an id the first one wins.
PelloraSceneLevel* PelloraSceneLevel::find(int level_id) {
    for (const auto& level : DataManager::get_instance().scene_levels) {
        if (level->pellora_scene_level_id == level_id) return level.get();
    }
    return nullptr;
}

void PelloraSceneLevel::go(int level_id) {
    // This must come before the new id is stored. The clean-up finds its level through the active
    // id, so afterwards it would tear down the target and leave the old buttons and commentary in
    // place.
    destroy_active_level();
    Core::get_instance().active_pellora_scene_level_id = level_id;
    // An id without a row leaves `target` null and raises "on_main", just like a level of any type
    // but "image".
    const PelloraSceneLevel* target = get_active();
    EventManager::get_instance().execute(target && target->type == "image" ? "on_link" : "on_main");
}

// The active id is not changed here, only the level's buttons, commentary and link state are
// cleared before the event.
void PelloraSceneLevel::go_home() {
    destroy_active_level();
    EventManager::get_instance().execute("on_prepare");
}

Vec3 PelloraSceneLevel::get_spherical_position(float x, float y, float radius) {
    const PelloraSceneLevel* level = get_active();
    if (!level || level->width <= 0 || level->height <= 0) return {};
    // The offset shifts the pixel before scaling. With a picture of 4000 by 2000 and an offset of
    // 500, pixel (1500, 500) gives u = 2000 / 4000 = 0.5 and v = 500 / 2000 = 0.25. Neither value
    // is wrapped or clamped here.
    return OberlakeUtils::uv_to_spherical(radius, (level->offset + x) / level->width, y / level->height);
}

void PelloraSceneLevel::apply(SceneObject& parent, bool finder_mode) {
    init_background();
    video_thumbnail_manager = &parent.get_or_add<VideoThumbnailRawImage>();
    const auto& preferences = Core::get_instance().storable;
    // The category's buttons are left out only when finder mode is off and the preferences exist
    // and ask for hiding. Missing preferences therefore count as showing them.
    if (finder_mode || !preferences || !preferences->hide_buttons) update_category(parent, finder_mode);
    // Removing the earlier link buttons first lets `apply` run again on the same level without
    // doubling them.
    destroy_link_buttons();
    for (const auto& link : DataManager::get_instance().link_levels) {
        if (link->pellora_scene_level_id == pellora_scene_level_id) link_buttons_.emplace_back(link->create(parent));
    }
}

void PelloraSceneLevel::update_category(SceneObject& parent, bool finder_mode) {
    if (PelloraCategoryLevel* category = Core::get_instance().active_category) category->apply(&parent, finder_mode);
}

void PelloraSceneLevel::destroy() {
    stop_scene_commentray();
    destroy_link_buttons();
    Core::get_instance().reset_link_and_hotspot();
}

void PelloraSceneLevel::destroy_link_buttons() {
    for (const Handle<SceneObject>& button : link_buttons_) {
        if (button) button->destroy();
    }
    // Emptying the list makes a second call harmless, which matters because both `apply` and
    // `destroy` come through here.
    link_buttons_.clear();
}

void PelloraSceneLevel::on_update() {
    // The timeout is in seconds and the clock in milliseconds: a timeout of 5 fires on the first
    // update after more than 5000 ms.
    if (is_timeout_ || timeout <= 0 || TimeUtils::elapsed_in_milliseconds(start_time_) <= timeout * 1000) return;
    // Set before leaving, so that the timeout fires once; only `init_timeout` arms it again.
    is_timeout_ = true;
    // The limit itself still counts as a level: 1000 goes to that level, 1001 goes home.
    if (timeout_scene_level_id <= last_level_id) return go(timeout_scene_level_id);
    Core::get_instance().restore_default();
    go_home();
}

void PelloraSceneLevel::init_camera() {
    const Core& core = Core::get_instance();
    // With a `fov` of 90, the dual view gets 90 and the single view about 60.
    if (Camera* camera = Camera::main()) camera->field_of_view = core.fov * (core.dual_view ? 1 : single_view_share);
}

void PelloraSceneLevel::init_background() {
    init_camera();
    init_timeout();
}

void PelloraSceneLevel::init_timeout() {
    is_timeout_ = false;
    start_time_ = TimeUtils::now_in_milliseconds();
}

// The language is part of the path, so "intro" becomes "Sounds/scene/audio/english/intro" or its
// Arabic counterpart, and having heard one does not silence the other. The running commentary is
// stopped before the check for heard ones, so asking for a heard one leaves silence.
void PelloraSceneLevel::init_audio(const std::string& audio_name) {
    const Core& core = Core::get_instance();
    if (!core.audio_commentary) return;
    stop_scene_commentray();
    audio_object_ = &SceneObject::create("audio");
    auto& source = audio_object_->add<AudioSource>();

    const std::string path = concat("Sounds/scene/audio/", core.english ? "english" : "arabic", "/", audio_name);
    if (std::ranges::count(played_audios, path) > 0) return;
    source.set_clip(resources::load<AudioClip>(path));
    // A path is recorded only once its clip has loaded, so a failed load can be tried again later.
    if (!source.clip()) return;
    played_audios.push_back(path);
    source.play();
}

void PelloraSceneLevel::init_music(const std::string& resource_path) {
    // The lambda borrows `resource_path`, which is sound because `play` calls it, if at all,
    // before it returns.
    SceneMusic::shared().play(std::filesystem::path(resource_path).filename(), loop, music_volume,
                              [&](AudioSource& source) { source.set_clip(resources::load<AudioClip>(resource_path)); });
}

void PelloraSceneLevel::stop_scene_commentray() {
    // The member is emptied as the object is taken out, so a repeated call finds nothing to
    // destroy.
    if (SceneObject* commentary = std::exchange(audio_object_, nullptr)) commentary->destroy();
}

void PelloraSceneLevel::turnoff_other_geometries() {
    // Every geometry other than "Sphere" switches off the sphere. Only the renderer is disabled;
    // the object stays in the scene.
    const SceneObject* other = scenes::find(geometry == "Sphere" ? "Plain" : "Sphere");
    if (auto* renderer = other ? other->get<Renderer>() : nullptr) renderer->set_enabled(false);
}

}  // namespace pellora
