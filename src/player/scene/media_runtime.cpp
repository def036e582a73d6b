// One visit to a scene: its set-up, its frames and its end.

#include "analytics/incident_manager.h"
#include "core/core.h"
#include "core/utils/date_utils.h"
#include "core/utils/time_utils.h"
#include "model/branding/branding.h"
#include "model/files/file.h"
#include "player/cinema/cinema.h"
#include "player/markers/link.h"
#include "player/quiz/question.h"
#include "player/scene/fill_back.h"
#include "player/scene/media.h"
#include "player/scene/scene_sounds.h"
#include "player/timed/subtitle.h"
#include "player/timed/timed_managers.h"
#include "player/video/alt_video_manager.h"
#include "player/video/main_video_manager.h"

namespace pellora {
namespace {

/// How long a video may play without a picture before that is reported, in milliseconds.
constexpr int black_video_limit = 4500;

/// The decoder to try after `failed` has, if this platform has another.
std::optional<VideoOptions> other_decoder(VideoOptions failed) {
    const Core& core = Core::get_instance();
    // Each branch turns one flag one way, so retries come to an end. On Windows, a failure with
    // hardware decoding gives one attempt without it; if that fails too, neither branch applies
    // and the result is empty.
    if (core.is_android_compatible() && !failed.prefer_software_decoder) {
        failed.prefer_software_decoder = true;
    } else if (core.is_windows_compatible() && failed.use_hardware_decoding) {
        failed.use_hardware_decoding = false;
    } else {
        return std::nullopt;
    }
    return failed;
}

}  // namespace

// Sets up what the frames then work through: `on_update` finishes the preloading first, then
// creates the markers, then updates them. `destroy` is the counterpart.
void PelloraMedia::init(SceneObject& parent, bool finder_mode) {
    log::debug("media.init()");
    track_google_analytics(PelloraBranding::get_text(branding_id::app_name, "Pellora App") + "/" + label);

    in_preloading = PelloraBranding::get_bool(branding_id::enable_preloading, false);
    if (in_preloading) on_start_preload();
    sounds_ = &SceneSounds::start_for(*this, parent);
    in_marker_creation = true;
    init_markers();
    // The root turns against the heading: an `offset_y` of 30 gives a yaw of 60, and 0 leaves the
    // picture's centre straight ahead at 90.
    parent.set_rotation(euler(0, front_yaw - offset_y, 0));

    init_subtitle();
    NarrationManager::get_instance().on_start(*this);
    BillboardManager::get_instance().on_start(*this);
    PelloraQuestion::init_questions(*this);
    // `destroy` leaves `is_timeout_` as it is, so without this reset a second visit would never
    // time out.
    is_timeout_ = video_first_frame_ready = false;
}

void PelloraMedia::init_subtitle() {
    log::debug("init_subtitle");
    // Also with a file: until that has been read, the last scene's subtitles must not go on.
    SubtitleManager::get_instance().on_start(*this);
    // Without a file `subtitle_` is not touched here.
    if (!subtitle_file) return;
    // The text may arrive after the scene has gone, so the callback is tied to its life.
    subtitle_file->assign_text(while_alive(this, [this](const std::string& text) {
        auto parsed = PelloraSubtitle::parse(text);
        // Text that cannot be parsed gives null, and `update_timed_content` then falls back to the
        // manager.
        subtitle_ = parsed ? std::make_shared<PelloraSubtitle>(std::move(*parsed)) : nullptr;
        // Still correct after the move above: a moved-from optional keeps reporting that it has a
        // value.
        log::debug(parsed.has_value());
    }));
}

void PelloraMedia::init_fill(SceneObject& touch_root) {
    // The pointer is kept so that `destroy` can remove the object; it stays null when the cover is
    // off.
    if (fill_back_enabled) fill_back_object_ = &create_fill_back(touch_root, fill_back_length, fill_back_color);
}

void PelloraMedia::on_update(pellora_cinema& cinema) {
    // A step may lead home, where the project can be loaded anew.
    const auto keep_alive = share(this);

    // Markers wait until preloading is done, while sounds, timeout and timed content below run in
    // either case.
    if (in_preloading) {
        on_upload_preload_worker();
    } else {
        on_update_markers(cinema);
    }
    if (sounds_ && cinema.head_object) sounds_->update_spatial_audio_old(*cinema.root_object, *cinema.head_object);
    // This can already lead to another scene. The remaining steps still run on this one, which
    // `keep_alive` holds.
    update_timeout(cinema.get_current_time());
    check_black_video();
    // The request is emptied before it is followed, so it is carried out once and not again in the
    // next frame.
    if (PelloraMedia* requested = std::exchange(active_media_remote_control, nullptr)) requested->do_navigate();
    update_timed_content(cinema.get_current_time());
}

void PelloraMedia::update_timeout(int scene_time) {
    // The limit itself does not count: with 10000, a scene time of 10000 waits and 10001 fires.
    if (is_timeout_ || timeout != "simple" || static_cast<float>(scene_time) <= timeout_duration) return;
    // Set before navigating, so the timeout fires once per visit, also when there is no
    // destination.
    is_timeout_ = true;
    if (destination) destination->do_navigate();
}

// Catches a video that plays without ever showing a picture. It reports at most once per visit,
// since `destroy` clears `incident_reported_`.
void PelloraMedia::check_black_video() {
    // The player is null for the alternative video back-end, so this check covers the main one
    // only.
    if (!active_media_player || !active_media_player->is_playing()) return;
    if (video_first_frame_ready || incident_reported_) return;
    // Counted from the moment the player was attached: 4500 is still tolerated, 4501 is reported.
    if (TimeUtils::elapsed_in_milliseconds(active_media_player_play_at_) <= black_video_limit) return;
    incident_reported_ = true;
    IncidentManager::get_instance().report_video(file, "video_playing_blackout_but_audible_error", "", false);
}

void PelloraMedia::update_timed_content(int scene_time) {
    // The scene's own subtitles, once read, take the place of the manager's; the two are not
    // updated in the same frame.
    if (subtitle_) {
        Core::get_instance().subtitle_text = subtitle_->get_active_subtitle(scene_time);
    } else {
        SubtitleManager::get_instance().on_update(scene_time, active_media_player);
    }
    NarrationManager::get_instance().on_update(scene_time, active_media_player);
    BillboardManager::get_instance().on_update(scene_time, active_media_player);
}

// `subtitle_` needs no call here, as it is looked up afresh by scene time in each frame.
void PelloraMedia::on_loop() {
    SubtitleManager::get_instance().on_loop();
    NarrationManager::get_instance().on_loop();
}

void PelloraMedia::assign_video(SceneObject& target, std::function<void(SceneObject&)> callback,
                                bool use_hardware_decoding, bool prefer_software_decoder) {
    // Without a file `callback` is not called.
    if (!file) return;
    log::debug("file: ", file->hash);
    // Captured below as well, so that after an error it is known which decoder settings failed.
    const VideoOptions options{.loop = is_loopable(),
                               .muted = muted,
                               .use_hardware_decoding = use_hardware_decoding,
                               .prefer_software_decoder = prefer_software_decoder,
                               .volume = volume};
    const auto on_attached = [this, callback, options](SceneObject& screen) {
        // Starts the clock for `check_black_video`, anew for each retry.
        active_media_player_play_at_ = TimeUtils::now_in_milliseconds();
        // Null when the screen carries another kind of player. The next line asks for the general
        // type, so that one is still watched for errors.
        active_media_player = screen.get<MainVideoPlayer>();
        if (auto* player = screen.get<VideoPlayer>()) watch_video(*player, callback, options);
        if (callback) callback(screen);
    };
    file->assign_video(target, while_alive(this, on_attached), file->resolution_video, options);
}

// Listens for two events: the first frame, which ends the watch for a black picture, and an error,
// which may lead to another decoder.
void PelloraMedia::watch_video(VideoPlayer& player, std::function<void(SceneObject&)> callback,
                               const VideoOptions& options) {
    player.listen(while_alive(this, [this, &player, callback, options](VideoEvent event) {
        log::debug(" ++  ++ ", to_string(event));
        if (event == VideoEvent::FirstFrameReady) {
            video_first_frame_ready = true;
            log::debug(DateTimeExtension::debug_second_ms_string(DateUtils::local_now()), to_string(event));
        }
        if (event != VideoEvent::Error) return;
        // Reported for each failure, also when a retry follows.
        IncidentManager::get_instance().report_video(file, "video_loading_error", to_string(player.error()), true);
        if (const auto retry = other_decoder(options)) {
            // Goes through `assign_video` again on the same object, so the new attempt gets its
            // own listener holding the new settings, and `callback` runs once more.
            assign_video(player.object(), callback, retry->use_hardware_decoding, retry->prefer_software_decoder);
        }
    }));
}

// The player counts in milliseconds, so 3000 gives 3. Without a main player the result is 0.
float PelloraMedia::get_video_time() const {
    return active_media_player ? active_media_player->current_time() / 1000 : 0;
}

void PelloraMedia::assign_mesh(SceneObject& parent) {
    log::debug("assign_mesh");
    load_geometry({}, &parent);
}

// Undoes `init` and may run for a scene that was never set up, or twice in a row: what the visit
// owned is checked for null and let go of once.
void PelloraMedia::destroy() {
    log::debug("PelloraMedia.destroy()");
    // Stops the creation phase, which may still be under way when the viewer leaves.
    in_marker_creation = false;
    AltVideoManager::get_instance().on_destroy();
    destroy_markers();

    log::debug("Destroy auto_link");
    // The member is emptied before the link is destroyed, so a nested call to `destroy` finds
    // nothing left to do.
    if (const auto link = std::exchange(auto_link_, nullptr)) link->destroy();
    if (SceneSounds* sounds = std::exchange(sounds_, nullptr)) sounds->object().destroy();
    if (SceneObject* fill_back = std::exchange(fill_back_object_, nullptr)) fill_back->destroy();
    PelloraBase::destroy();

    // Lets the next visit watch for a black picture and report it again.
    video_first_frame_ready = incident_reported_ = false;
    active_media_player_play_at_ = -1;
    // From here on `get_video_time` gives 0 and `check_black_video` returns at once.
    active_media_player = nullptr;
}

}  // namespace pellora
