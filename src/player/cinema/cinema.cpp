// The player screen's life: its start, the change of scene, and the order of a frame.

#include "player/cinema/cinema.h"

#include "analytics/eyetrack_manager.h"
#include "analytics/head_tracking_log.h"
#include "analytics/logging_manager.h"
#include "analytics/vision_manager.h"
#include "core/config_manager.h"
#include "core/core.h"
#include "core/events/event_manager.h"
#include "editor/authoring_manager.h"
#include "engine/base/files.h"
#include "engine/host/host.h"
#include "interactive/poly_manager.h"
#include "model/branding/branding.h"
#include "player/hud/hud_manager.h"
#include "player/scene/media.h"
#include "player/scene/scene_level.h"
#include "player/video/main_video_manager.h"
#include "vr/headset/headset_rig.h"
#include "vr/stereo/oberlake_head.h"
#include "vr/stereo_manager.h"
#include "vr/touch_look.h"

namespace pellora {
namespace {

constexpr int frames_per_second = 60;

Quat heading_of(Vec3 direction) {
    return look_rotation({direction.x, 0, direction.z});
}

/// Whether the viewer has picked a file since the last navigation to a scene.
bool is_local_movie_chosen() {
    const std::string& path = Core::get_instance().active_movie_path;
    const PelloraMedia* media = PelloraMedia::active_media;
    return (!media || path != media->get_contents_path()) && files::is_file(path);
}

}  // namespace

void pellora_cinema::on_start() {
    init_events();
    require_reset = PelloraBranding::get_bool(branding_id::recentre_on_scene_change, true);
    init_eyetrack();
    if (is_local_movie_chosen()) PelloraMedia::clear();
    active = this;
    pellora_base::on_start();
    init_headset();
    apply();
    AuthoringManager::get_instance().player_init();
}

void pellora_cinema::on_target_frame_rate() {
    screen::set_target_frame_rate(frames_per_second);
}

void pellora_cinema::init_events() {
    auto& events = EventManager::get_instance();
    events.add_callback("on_ovr_hdm_mounted", while_alive(this, [this](const Value&) { on_ovr_hdm_mounted(); }));
    events.add_callback("on_ovr_hdm_unmounted", while_alive(this, [this](const Value&) { on_ovr_hdm_unmounted(); }));
    // An incident does not interrupt a viewing.
    events.add_callback("on_incident_occurred", [](const Value&) {});
}

void pellora_cinema::init_eyetrack() {
    log::debug("eyetrack is ON by branding");
    const auto& config = ConfigManager::get_instance().app_config;
    const bool wanted = PelloraBranding::get_bool(branding_id::enable_eyetrack, false);
    require_eyetrack = wanted && config && config->enable_eyetrack;
    if (wanted) log::debug("eyetrack config:", require_eyetrack);
}

HeadsetManager* pellora_cinema::headset_rig_manager() const {
    if (!headset_rig_object || !headset_rig_object->active_in_hierarchy()) return nullptr;
    return headset_rig_object->get_in_children<HeadsetManager>();
}

void pellora_cinema::init_headset() {
    HeadsetManager* headset = headset_rig_manager();
    if (!headset) return;
    const auto mounted = while_alive(this, [this] { on_ovr_hdm_mounted(); });
    const auto unmounted = while_alive(this, [this] { on_ovr_hdm_unmounted(); });
    headset->on_mounted.add(mounted);
    headset->on_focus_acquired.add(mounted);
    headset->on_unmounted.add(unmounted);
    headset->on_focus_lost.add(unmounted);
}

void pellora_cinema::apply() {
    clear();
    // Clearing closes every canvas, and the author keeps the timeline from scene to scene.
    init_timeline();
    StereoManager::get_instance().init();
    play();
    question_check_next();
    play_without_preparation();
}

void pellora_cinema::clear() {
    reset_current_time();
    if (auto* level = PelloraSceneLevel::get_active()) level->destroy();
    Core::get_instance().reset_link_and_hotspot();
    Core::get_instance().init_hotspot();

    destroy_screens();
    MainVideoManager::get_instance().clear();
    active_media_player = nullptr;
    media_assigned = media_load_complated = failure_shown_ = false;
    is_eyetracking_sync_started_ = is_eyetracking_sync_completed_ = false;

    if (auto* drag = root_touch_object->get<OberlakeTouchLookRoot>()) drag->reset();
    for (SceneObject* part : {root_touch_object, root_object, yaw_object, pitch_object, roll_object}) {
        part->set_local_rotation({});
    }
    clear_canvas();
}

void pellora_cinema::play() {
    log::debug("play()");
    PelloraMedia* media = PelloraMedia::active_media;
    is_local_movie_ = !media && is_local_movie_chosen();
    if (is_local_movie_) {
        play_local_movie();
    } else if (media) {
        prepare_screens(media->get_vr_type(), media->left_v_offset, media->right_v_offset);
        orient_screens(*media);
        assign(*media);
        if (auto* level = PelloraSceneLevel::get_active()) level->apply(*root_object, false);
        media->init(*root_object, false);
        media->init_fill(*root_touch_object);
        init_canvas(*media);
    }
    prepare_camera();
}

void pellora_cinema::play_without_preparation() {
    log_start();
    LoggingManager::get_instance().on_enduser_track("scene_shown", {"scene_shown", PelloraMedia::active_media.get()});
    if (require_eyetrack) EyetrackManager::get_instance().on_start(*this);
}

void pellora_cinema::log_start() {
    PelloraMedia* media = PelloraMedia::active_media;
    if (!media) return;
    if (!PelloraBranding::get_bool(branding_id::enable_heatmap, false)) return log::debug("heatmap is disabled");

    const Core& core = Core::get_instance();
    if (core.is_vive()) return;
    if (!core.is_gearvr()) return Log::logging_start(roll_object, stereo_head, head_component, *media);
    if (auto* headset = headset_rig_manager()) Log::logging_start(roll_object, &headset->object(), nullptr, *media);
}

void pellora_cinema::prepare_camera() {
    if (!require_reset) return;
    const Core& core = Core::get_instance();
    // A runtime keeps its own idea of the front, so there the scene turns instead of the head.
    if (core.is_vive() || core.is_googlevr() || core.is_gearvr()) {
        reset_head_by_rotate_root();
    } else {
        stereo_reset();
    }
}

Quat pellora_cinema::get_y_quaternion() const {
    return head_object ? heading_of(head_object->forward()) : Quat();
}

void pellora_cinema::reset_head_by_rotate_root() {
    if (head_object) root_touch_object->set_rotation(root_touch_object->rotation() * reset_head_rotation_);
}

void pellora_cinema::on_update() {
    // Once another player screen has been asked for, the active scene is that one's.
    if (active == this && PelloraMedia::active_media) PelloraMedia::active_media->on_update(*this);
    if (head_object) {
        reset_head_rotation_ = get_y_quaternion();
        update_vision();
    }
    update_zip_progress();
    pellora_base::on_update();
    update_first_frame();
    update_failure();
    update_eyetrack();
    HudManager::get_instance().on_update();
    PolyManager::get_instance().update();
}

void pellora_cinema::update_vision() {
    const Vec3 gaze = head_object->rotation() * glm::inverse(root_touch_object->local_rotation()) * axis::forward;
    const float yaw = euler_angles(heading_of(gaze)).y;
    VisionManager::get_instance().update(PelloraMedia::active_media, gaze.y * 90, 90 - yaw);
    LoggingManager::get_instance().update();
}

void pellora_cinema::on_qrcode_changed(const std::string& text) {
    log::debug("on_qrcode_changed");
    const auto fields = split(text, ":");
    if (fields.size() != 3) return;
    if (qrcode_object) qrcode_object->set_active(false);
    Core& core = Core::get_instance();
    core.username = fields[0];
    core.apikey = fields[1];
    core.qr_code_project_id = fields[2];
    core.save_storable();
}

}  // namespace pellora
