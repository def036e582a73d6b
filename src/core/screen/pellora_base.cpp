#include "core/screen/pellora_base.h"

#include "core/core.h"
#include "core/events/event_manager.h"
#include "core/utils/time_utils.h"
#include "device/intent_plugin.h"
#include "engine/assets/resources.h"
#include "engine/host/host.h"
#include "engine/net/url.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "engine/video/video_player.h"
#include "interactive/guide_manager.h"
#include "model/branding/branding.h"
#include "model/branding_id.h"
#include "model/files/file.h"
#include "model/levels/branding_level.h"
#include "player/cinema/cinema.h"
#include "player/video/alt_video_manager.h"
#include "vr/headset/headset_rig.h"
#include "vr/stereo/oberlake.h"
#include "vr/stereo/oberlake_head.h"
#include "vr/stereo/oberlake_stereo_controller.h"
#include "vr/tracking/trackers.h"

namespace pellora {
namespace {

using Tracking = VRUtils::VRHeadTrakingMode;

void set_active(SceneObject* object, bool active) {
    if (object) object->set_active(active);
}

void straighten(SceneObject* object) {
    if (object) object->set_rotation({});
}

void stop_tracking(Core& core) {
    core.use_sticky_screen = core.gyro = core.gyro_roll_killer = false;
}

}  // namespace

void pellora_base::on_awake() {
    Core::get_instance();
}

void pellora_base::on_start() {
    parse_base::on_start();
    if (!ParseUtils::get_instance().is_initailzed()) return;
    update_default_background();
    reset_current_time();
    if (stereo_rig) choose_rig();
}

void pellora_base::on_update() {
    parse_base::on_update();
    if (takes_files) listen_intent();
    GuideManager::get_instance().update();
}

void pellora_base::on_application_quit() {
    AltVideoManager::get_instance().on_destroy();
    Core::get_instance().on_application_quit();
}

void pellora_base::choose_rig() {
    const Core& core = Core::get_instance();
    const bool on_phone_runtime = core.is_googlevr() && phone_vr_object;
    const bool on_headset = core.is_gearvr() && headset_rig_object;
    stereo_rig->object().set_active(!on_phone_runtime && !on_headset);
    set_active(headset_rig_object, on_headset);

    if (on_phone_runtime) return use_phone_vr_rig();
    if (on_headset) return use_headset_rig();
    head_object = stereo_head;
    if (core.is_vive()) return use_pc_rig();
    stereo_init();
}

void pellora_base::use_phone_vr_rig() {
    constexpr int no_correction = 0, runtime_correction = 2;
    const Core& core = Core::get_instance();
    phone_vr_object->set_active(true);
    head_object = phone_vr_camera_object;
    phone_vr_viewer = phone_vr_object->get_in_children<PhoneVrViewer>();
    if (!phone_vr_viewer) return;
    phone_vr_viewer->vr_mode_enabled = core.dual_view;
    phone_vr_viewer->distortion_correction = core.use_distortion_correction ? runtime_correction : no_correction;
}

void pellora_base::use_headset_rig() {
    headset_rig_manager = headset_rig_object->get_in_children<HeadsetManager>();
    head_object = scenes::find("LeftEyeAnchor");
}

void pellora_base::use_pc_rig() {
    stereo_rig->set_enabled(false);
    if (stereo_head) {
        if (auto* head = stereo_head->get<OberlakeHead>()) head->set_enabled(false);
        if (auto* eyes = stereo_head->get_in_children<OberlakeStereoController>()) eyes->set_enabled(false);
        set_active(stereo_head->find("hud"), false);
    }
    set_active(pc_vr_core_object, true);
    set_active(pc_vr_camera_object, true);
}

void pellora_base::stereo_init() {
    screen::keep_awake();
    if (!stereo_rig) return;

    Core& core = Core::get_instance();
    Tracking& mode = core.headtracking_mode;
    if (mode == Tracking::Rich && !PelloraBranding::get_bool(branding_id::enable_rich_head_tracking, true)) {
        mode = Tracking::Simple;
    }
    if (!core.gyro_supported()) {
        core.use_distortion_correction = core.dual_view = false;
        mode = Tracking::Nothing;
    }
    if (!VRUtils::is_support_distortion_correction()) core.use_distortion_correction = false;
    stereo_rig->vrModeEnabled = core.dual_view;
    stereo_rig->use_distortion_correction = core.use_distortion_correction;

    if (mode == Tracking::Nothing) {
        stop_tracking(core);
    } else {
        core.gyro = true;
        if (mode != Tracking::Simple) core.gyro_roll_killer = mode == Tracking::RichRollKiller;
        auto* head = stereo_head ? stereo_head->get<OberlakeHead>() : nullptr;
        if (head) head->target = mode == Tracking::Simple ? gyro_head : ekf_head;
    }
    log::debug("tracking: ", VRUtils::to_string(mode));
    stereo_rig->init();
}

void pellora_base::stereo_reset() {
    Core& core = Core::get_instance();
    straighten(stereo_head);
    switch (core.headtracking_mode) {
        case Tracking::Rich:
        case Tracking::RichRollKiller:
            straighten(ekf_head);
            if (auto* tracker = ekf_head ? ekf_head->get<OberlakeEKFTracker>() : nullptr) tracker->reset();
            break;
        case Tracking::Simple:
            core.gyro = true;
            straighten(gyro_head);
            break;
        case Tracking::Nothing: stop_tracking(core);
    }
}

void pellora_base::listen_intent() {
    IntentPlugin& plugin = IntentPlugin::get_instance();
    const std::string uri = plugin.get_path();
    if (uri.empty()) return;
    log::debug(uri);
    plugin.set_path("");

    const std::string path = replace_all(url::unescape(uri), "file://", "");
    if (contains(path, "oberlake-failed")) return;
    EventManager::get_instance().execute("on_intent", path);
    EventManager::get_instance().execute("on_path_changed", path);
}

void pellora_base::stop_music() {
    if (SceneObject* music = scenes::find("music")) music->destroy();
}

void pellora_base::start_current_time() {
    start_time = TimeUtils::now_in_milliseconds();
}

int pellora_base::get_current_time() const {
    const VideoPlayer* video = pellora_cinema::active ? pellora_cinema::active->active_media_player.get() : nullptr;
    if (video) return static_cast<int>(video->current_time());
    return start_time == 0 ? 0 : TimeUtils::elapsed_in_milliseconds(start_time);
}

void pellora_base::apply_no_vrmode() {
    if (!text_no_vrmode_object || Core::get_instance().gyro_supported()) return;
    text_no_vrmode_object->set_active(true);
    if (auto* label = text_no_vrmode_object->get_in_children<Text>()) {
        label->text = PelloraBranding::get_text(branding_id::no_gyroscope_text, true);
    }
}

void pellora_base::update_default_background() {
    const PelloraBrandingLevel* level = PelloraBrandingLevel::get(branding_id::default_background);
    const SceneObject* background = level ? scenes::find(level->tag) : nullptr;
    auto* image = background ? background->get<RawImage>() : nullptr;
    if (!image) return;

    const PelloraBranding* setting = PelloraBranding::get(branding_id::default_background);
    if (setting && setting->file) return setting->file->assign_image(*image);
    image->texture = resources::load<Texture>("files/nofilter/" + level->tag);
}

}  // namespace pellora
