// What the screens show: putting a scene's picture or video on them, and the end of a video.

#include <algorithm>

#include "analytics/eyetrack_manager.h"
#include "core/core.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "interactive/store/store_layout.h"
#include "model/files/file.h"
#include "player/cinema/cinema.h"
#include "player/scene/media.h"
#include "player/scene/scene_level.h"
#include "player/video/main_video_manager.h"
#include "player/video/movie_texture_player.h"
#include "screens/canvas/canvas_base.h"
#include "services/loaders/url_loaders.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

Renderer* renderer_of(const SceneObject* screen) {
    return screen ? screen->get<Renderer>() : nullptr;
}

/// Gives each face the rendition that it is named after.
void assign_faces(SceneObject& screen, const PelloraMedia& media) {
    screen.walk([&](SceneObject& face) {
        const auto rendition = std::ranges::find_if(
            media.renditions, [&](const PelloraFile* file) { return file && file->rendition_id == face.name; });
        if (rendition != media.renditions.end()) (*rendition)->assign_image(face);
    });
}

}  // namespace

void pellora_cinema::assign(PelloraMedia& media) {
    log::debug("cinema.assign()");
    if (media.location) {
        media.location->create(*roll_object);
    } else if (media.is_image()) {
        assign_image(media);
    } else if (media.is_video()) {
        assign_video(media);
    } else {
        destroy_screens();
        media.assign_mesh(*roll_object);
    }
}

void pellora_cinema::assign_image(PelloraMedia& media) {
    start_current_time();
    if (media.is_cubic()) {
        for (SceneObject* screen : screens()) assign_faces(*screen, media);
        return;
    }
    if (!media.file || !screen_left) return;

    const auto on_arrived = [this](SceneObject& screen) {
        if (&screen != screen_left) return;
        if (Renderer* right = renderer_of(screen_right)) {
            right->material().main_texture = renderer_of(&screen)->material().main_texture;
        }
        media_assigned = true;
        on_media_load_complated();
    };
    media.file->assign_image(*screen_left, while_alive(this, on_arrived));
}

void pellora_cinema::assign_video(PelloraMedia& media) {
    if (!screen_left) return;
    const auto on_attached = [this](SceneObject& screen) {
        if (auto* player = screen.get<MovieTexturePlayer>()) {
            player->on_loop = while_alive(this, [this](MovieTexturePlayer& looped) { on_loop(looped); });
        }
        auto* player = screen.get<MainVideoPlayer>();
        if (player) player->on_loop = while_alive(this, [this](MainVideoPlayer& ended) { on_loop_main_video(ended); });
        active_media_player = player;
        share_video_with_right_eye();
        media_assigned = true;
        start_current_time();
    };
    const Core& core = Core::get_instance();
    media.assign_video(*screen_left, while_alive(this, on_attached), core.use_hardware_decoding,
                       core.prefer_software_decoder);
}

void pellora_cinema::play_local_movie() {
    const Core& core = Core::get_instance();
    prepare_screens(core.active_player_mode);
    root_object->set_local_rotation(euler(0, PelloraMedia::front_yaw, 0));
    if (auto* level = PelloraSceneLevel::get_active()) level->apply(*root_object, core.finder_mode);
    if (!screen_left) return;

    VideoManager::get_instance().load_and_play(core.active_movie_path, *screen_left);
    active_media_player = screen_left->get<MainVideoPlayer>();
    media_assigned = true;
    offer_video_control();
}

void pellora_cinema::share_video_with_right_eye() {
    Renderer *left = renderer_of(screen_left), *right = renderer_of(screen_right);
    if (left && right) right->set_material(left->shared_material());
}

void pellora_cinema::on_media_load_complated() {
    if (!media_assigned) return;
    media_load_complated = true;
    for (SceneObject* screen : screens()) {
        if (Renderer* renderer = renderer_of(screen)) renderer->material().color = Color::white;
    }
}

void pellora_cinema::update_first_frame() {
    const PelloraMedia* media = PelloraMedia::active_media;
    const auto* player = screen_left ? screen_left->get<VideoPlayer>() : nullptr;
    if (!player) return;
    const bool has_picture = media ? media->video_first_frame_ready : player->has_picture();
    if (has_picture && !media_load_complated) on_media_load_complated();
    if (media_load_complated) share_video_with_right_eye();
}

void pellora_cinema::update_failure() {
    if (failure_shown_) return;
    const std::string failure = what_failed();
    if (failure.empty()) return;
    failure_shown_ = true;
    // A bar that offers to pause what never plays would only mislead.
    remove_canvas("canvas_video_control");
    SceneObject* notice = add_canvas(failure_canvas, Core::get_instance().is_vr());
    if (Text* text = notice ? canvas_base_enstension::find_from_children<Text>(*notice, failure_text_name) : nullptr)
        text->text = failure;
}

std::string pellora_cinema::what_failed() const {
    if (is_local_movie_) {
        const bool failed = active_media_player && active_media_player->error() != VideoError::None;
        return failed ? concat("“", fs::path(Core::get_instance().active_movie_path).filename().string(),
                               "” cannot be played.")
                      : "";
    }
    const PelloraMedia* media = PelloraMedia::active_media;
    const auto* loader = screen_left ? screen_left->get<PictureLoader>() : nullptr;
    if (!media || !loader || !loader->failed()) return "";
    return concat("The picture of “", media->label, "” cannot be shown.");
}

bool pellora_cinema::is_media_load_complated() const {
    if (!PelloraMedia::active_media || media_load_complated) return true;
    // A picture counts as assigned only once it has arrived, and one that cannot be loaded is not waited for.
    const auto* loader = screen_left ? screen_left->get<PictureLoader>() : nullptr;
    return !media_assigned && (!loader || loader->failed());
}

bool pellora_cinema::is_media_stalled() const {
    return media_assigned && active_media_player && active_media_player->is_stalled();
}

void pellora_cinema::on_loop_main_video(MainVideoPlayer& player) {
    if (!require_eyetrack) return do_on_loop_main_video(player);
    is_eyetracking_sync_started_ = true;
    is_eyetracking_sync_completed_ = false;
    EyetrackManager::get_instance().complete(while_alive(&player, [this] { is_eyetracking_sync_completed_ = true; }));
}

void pellora_cinema::update_eyetrack() {
    if (!require_eyetrack) return;
    if (!is_eyetracking_sync_started_) {
        EyetrackManager::get_instance().on_update(*this);
    } else if (is_eyetracking_sync_completed_ && active_media_player) {
        is_eyetracking_sync_started_ = is_eyetracking_sync_completed_ = false;
        do_on_loop_main_video(*active_media_player);
    }
}

bool pellora_cinema::end_video(VideoPlayer& player) {
    PelloraMedia* media = PelloraMedia::active_media;
    const bool leads_on = media && media->transition == "videoend";
    if (media && media->is_loopable() && !leads_on) return false;
    player.stop();
    if (leads_on) media->add_auto_link();
    return true;
}

void pellora_cinema::do_on_loop_main_video(VideoPlayer& player) {
    if (end_video(player)) return;
    player.rewind();
    player.play();
    play_without_preparation();
    PelloraMedia::active_media->on_loop();
}

void pellora_cinema::on_loop(MovieTexturePlayer& player) {
    if (end_video(player)) return;
    log_start();
    start_current_time();
    PelloraMedia::active_media->on_loop();
}

void pellora_cinema::video_speed_down() {
    if (!active_media_player) return;
    active_media_player->set_playback_rate(active_media_player->playback_rate() / 2);
    log::debug("video_speed_down:", active_media_player->playback_rate());
}

void pellora_cinema::video_speed_up() {
    if (!active_media_player) return;
    active_media_player->set_playback_rate(active_media_player->playback_rate() * 2);
    log::debug("video_speed_up:", active_media_player->playback_rate());
}

void pellora_cinema::on_ovr_hdm_mounted(const Value& data) {
    if (active_media_player) active_media_player->play();
    hdm_mounting = true;
}

void pellora_cinema::on_ovr_hdm_unmounted(const Value& data) {
    if (active_media_player) active_media_player->pause();
    hdm_mounting = false;
}

}  // namespace pellora
