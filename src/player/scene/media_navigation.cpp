// The ways into a scene and out of it. All of them end in `do_navigate` or `clear`.

#include "analytics/head_tracking_log.h"
#include "analytics/logging_manager.h"
#include "core/core.h"
#include "core/events/router.h"
#include "core/utils/oberlake_utils.h"
#include "core/utils/time_utils.h"
#include "device/streamer_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "model/branding/branding.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "player/cinema/cinema.h"
#include "player/hud/hud_manager.h"
#include "player/markers/link.h"
#include "player/scene/media.h"
#include "player/scene/scene_level.h"

namespace pellora {

// Ends whatever was running before it picks the scene. If the project has no scene in play,
// everything is cleared and nothing starts.
void PelloraMedia::start(PelloraMedia* override_media) {
    ZividiDivoStreamerManager::get_instance().start();
    HudManager::get_instance().on_start();
    // Must precede the assignment below, since `clear` destroys the active scene and sets the
    // handle to null.
    clear();
    active_media = override_media ? override_media : get_first();
    if (active_media) active_media->start_process();
}

void PelloraMedia::start_process() {
    const auto& steps = DataManager::get_instance().before_template_brandings;
    if (steps.empty()) return start_viewer();
    // Only the first screen is entered here.
    PelloraBranding::active_branding = steps.front();
    steps.front()->navigate();
}

void PelloraMedia::start_viewer() {
    log::debug("*** start_viewer *** ", file ? file->safe_name : "");
    LoggingManager::get_instance().store("start_viewer", {"start_viewer", this});
    do_navigate();
}

// There are two routes. Normally a full `start` runs at this scene; when home is skipped, the
// active scene is swapped by hand and the branding sequence goes on from there.
void PelloraMedia::on_focus_button_pressed(SceneObject* go) {
    // Taken first, because both routes below change `active_media`.
    previous_active_media = active_media;
    if (!Core::get_instance().skip_home_enabled()) return start(this);
    // The scene that is on show ends here, since navigation will no longer find it active.
    if (active_media) active_media->destroy();
    // Has to be set before the next call, which is not told the scene.
    active_media = this;
    PelloraBranding::on_next_branding();
}

// First records the new state, then shows it. The state comes first because both routes, loading
// the screen and reusing it, depend on it.
void PelloraMedia::do_navigate() {
    Log::logging_complete();
    log::debug("navigate");
    // The name alone is not enough: after `clear` the screen may still be loaded while `active` is
    // null, and it then has to be loaded again.
    pellora_cinema* cinema = scenes::loaded_name() == pellora_cinema::scene_name ? pellora_cinema::active : nullptr;
    if (!cinema) log::debug("scene_change_requried");

    previous_active_media = active_media;
    active_media = this;
    Core& core = Core::get_instance();
    core.active_movie_path = get_contents_path();
    core.active_player_mode = get_vr_type();
    core.active_shared_movie = true;
    core.active_pellora_scene_level_id = PelloraSceneLevel::project_level_id;
    // Set before the screen is loaded, so `get_elapsed_time` includes the loading time on that
    // route.
    media_started_at_ = TimeUtils::now_in_milliseconds();

    if (!cinema) return Router::get_instance().nagivate(pellora_cinema::scene_name);
    cinema->apply_black_screens();
    // Must come before `apply`. The previous scene can be this very one, when it is visited again,
    // and a later `destroy` would tear down the new visit.
    if (previous_active_media) previous_active_media->destroy();
    cinema->apply();
}

// Only leaves a request. The active scene's `on_update` picks it up, so the change happens at a
// fixed point of the frame and not in the middle of the caller's work.
void PelloraMedia::navigate_remotely(const std::string& media_id) {
    active_media_remote_control = DataManager::get_instance().find_media(media_id);
}

void PelloraMedia::clear() {
    if (!active_media) return;
    if (pellora_cinema::active) pellora_cinema::active->clear();
    pellora_cinema::active = nullptr;
    // `destroy` runs while the handle still points at the scene; the handle is emptied afterwards.
    active_media->destroy();
    active_media = nullptr;
}

void PelloraMedia::add_auto_link() {
    log::debug("add_auto_link");
    // The press ends this visit, and with it the scene's hold on the link.
    const auto link = auto_link_ = std::make_shared<PelloraLink>();
    link->destination = destination;
    // Puts the link where the viewer is looking. Without a camera it keeps its default offsets.
    if (const Camera* camera = Camera::main()) {
        const Vec2 heading = OberlakeUtils::spherical_to_uv(camera->object().forward());
        link->offset_x_ratio = heading.x - 25;
        link->offset_y_ratio = heading.y * 100;
    }
    link->create(nullptr);
    link->on_focus_button_pressed(nullptr);
}

// Has meaning only after `do_navigate` has set the start; until then the start is -1.
int PelloraMedia::get_elapsed_time() const {
    return TimeUtils::elapsed_in_milliseconds(media_started_at_);
}

}  // namespace pellora
