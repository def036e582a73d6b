// What `Core` decides about the platform, the view and the player's shared state.

#include "core/core.h"
#include "engine/input/motion_sensors.h"
#include "engine/scene/scenes.h"
#include "model/branding/branding.h"
#include "model/branding_id.h"
#include "player/scene/media.h"
#include "player/scene/scene_level.h"
#include "player/views/hotspot_views.h"
#include "vr/headset/headset_runtime.h"
#include "vr/tracking/trackers.h"

namespace pellora {
namespace {

using VRType = VRUtils::VRType;
using Controller = HeadsetRuntime::Controller;

// Both enums index `player_modes`, the shape as the row and the eyes as the column, so the order
// of their values must match the order of the table.
enum Shape { Flat, Hemisphere, Sphere };
enum Eyes { Mono, SideBySide, Stacked };

/// By shape, then eyes. No screen shows a sphere side by side, so that falls back to the plain sphere.
constexpr VRType player_modes[3][3] = {
    {VRType::Single, VRType::LeftRight, VRType::TopBottom},
    {VRType::Single180, VRType::LeftRight180, VRType::TopBottom180},
    {VRType::Spherical, VRType::Spherical, VRType::TopBottomSpherial},
};

// From `layout_of`, both fields are set or both are empty, which is why `convert` tests only the
// shape before it reads either. As a change handed to `convert`, an empty field means that this
// half of the layout stays as it is.
struct Layout {
    std::optional<Shape> shape;
    std::optional<Eyes> eyes;
};

/// Empty for the modes that are not in the table.
Layout layout_of(VRType mode) {
    for (const Shape shape : {Flat, Hemisphere, Sphere}) {
        for (const Eyes eyes : {Mono, SideBySide, Stacked}) {
            // `Spherical` fills two cells of its row, and the search meets `Mono` first, so a
            // plain sphere reads as {Sphere, Mono} and not as side by side.
            if (player_modes[shape][eyes] == mode) return {shape, eyes};
        }
    }
    return {};
}

// For example, `LeftRight` reads as {Flat, SideBySide}; a change to Hemisphere keeps the eyes and
// picks player_modes[1][1], which is `LeftRight180`. The eyes can get lost on the way: `to_sphere`
// turns `LeftRight` into `Spherical`, and `to_flat` then gives `Single`. A mode outside the table,
// such as `SphericalFacebook`, stays unchanged.
void convert(VRType& mode, Layout change) {
    const Layout now = layout_of(mode);
    if (now.shape) mode = player_modes[change.shape.value_or(*now.shape)][change.eyes.value_or(*now.eyes)];
}

// Ties a field of `Core` to its branding id through a member pointer, so that one loop in
// `post_init_data_manager_customizes` can fill them all. A new flag needs only its field, its id
// and a row in the table.
struct BrandingFlag {
    bool Core::*field;
    int id;
    bool default_value;
};
constexpr BrandingFlag branding_flags[] = {
    {&Core::enable_distortion_by_default, branding_id::enable_distortion_by_default, true},
    {&Core::enable_dualview_by_default, branding_id::enable_dualview_by_default, true},
    {&Core::enable_gyro_by_default, branding_id::enable_gyro_by_default, true},
    {&Core::enable_on_distortion, branding_id::enable_on_distortion, false},
    {&Core::enable_on_dualview, branding_id::enable_on_dualview, false},
    {&Core::enable_on_gyro, branding_id::enable_on_gyro, false},
    {&Core::enable_reverse_direction_by_default, branding_id::enable_reverse_direction_by_default, false},
    {&Core::enable_on_about, branding_id::enable_on_about, false},
    {&Core::enable_home_button, branding_id::enable_home_button, true},
    {&Core::enable_label_in_list, branding_id::enable_label_in_list, true},
    {&Core::use_hardware_decoding, branding_id::use_hardware_decoding, true},
    {&Core::prefer_software_decoder, branding_id::prefer_software_decoder, false},
};

template <class View>
std::vector<Handle<View>> views_below(const SceneObject& panel) {
    const auto views = panel.get_all_in_children<View>();
    return {views.begin(), views.end()};
}

}  // namespace

// Also true on "oculus-windows"; `is_oculus_mobile` is the narrower test for the Android headsets.
bool Core::is_gearvr() const {
    return is_oculus_mobile() || platform == "oculus-windows";
}

bool Core::is_oculus_mobile() const {
    return platform == "gearvr-android" || platform == "quest-android";
}

bool Core::is_oculus_go() const {
    return is_gearvr() && contains(device_model, "Pacific");
}

// A connected left remote is enough, even while another controller is the active one. The device
// model is not checked here.
bool Core::is_oculus_go_left_hand() const {
    const HeadsetRuntime& headset = HeadsetRuntime::get_instance();
    return headset.active_controller() == Controller::LeftRemote || headset.is_connected(Controller::LeftRemote);
}

bool Core::is_daydream() const {
    return platform == "daydream-android";
}

bool Core::is_vive() const {
    return platform == "vive-windows" || platform == "vive-osx";
}

bool Core::is_android_or_ios() const {
    return platform == "cardboard-android" || platform == "cardboard-ios" || platform == "{{platform}}";
}

bool Core::is_googlevr() const {
    return is_daydream() || (is_android_or_ios() && support_viewer_qr_code);
}

bool Core::skip_home_enabled() const {
    return is_gearvr() || is_vive() || is_googlevr();
}

// Matches part of the name, so it holds for the Gear VR, Quest, Daydream and Cardboard builds on
// Android alike.
bool Core::is_android_compatible() const {
    return contains(platform, "android");
}

bool Core::is_windows_compatible() const {
    return platform == "vive-windows" || platform == "oculus-windows";
}

bool Core::vr_mode_enabled_platfrom() const {
    return is_daydream() || is_vive();
}

bool Core::use_shader_dual() const {
    return vr_mode_enabled_platfrom();
}

// Unlike `use_shader_dual`, this depends on the media on a Vive: it is false for an image and
// while no media is active.
bool Core::use_shader_dual_video() const {
    return is_daydream() || (is_vive() && PelloraMedia::active_media && !PelloraMedia::active_media->is_image());
}

// Phones count as VR only while the view is split; a platform that `is_android_or_ios` does not
// list always counts.
bool Core::is_vr() const {
    return !is_android_or_ios() || dual_view;
}

// Daydream is answered before the headset runtime is asked for anything. A phone in the editor's
// home counts as having a controller, which also turns gazing off there.
bool Core::has_controller() const {
    if (is_daydream()) return true;
    const HeadsetRuntime& headset = HeadsetRuntime::get_instance();
    const Controller active = headset.active_controller();
    return active == Controller::RightRemote || active == Controller::LeftRemote || headset.has_touch_controller() ||
           (is_android_or_ios() && is_in_editor_home());
}

bool Core::enable_gazing() const {
    return !has_controller() && (dual_view || gyro);
}

bool Core::gyro_supported() const {
    return motion_sensors().has_gyroscope();
}

bool Core::has_external_storage() const {
    return PelloraBranding::get_text(branding_id::media_storage, true) == "external_storage";
}

// clang-format off
bool Core::is_flat_screen() const   { return layout_of(active_player_mode).shape == Flat; }
// An empty optional equals no shape and no eyes, so for a mode outside the table all six of these
// queries are false.
bool Core::is_hemi_screen() const   { return layout_of(active_player_mode).shape == Hemisphere; }
bool Core::is_sphere_screen() const { return layout_of(active_player_mode).shape == Sphere; }
bool Core::is_single() const        { return layout_of(active_player_mode).eyes == Mono; }
bool Core::is_leftright() const     { return layout_of(active_player_mode).eyes == SideBySide; }
bool Core::is_topbottom() const     { return layout_of(active_player_mode).eyes == Stacked; }

void Core::to_flat()      { convert(active_player_mode, {.shape = Flat}); }
void Core::to_hemi()      { convert(active_player_mode, {.shape = Hemisphere}); }
void Core::to_sphere()    { convert(active_player_mode, {.shape = Sphere}); }
void Core::to_single()    { convert(active_player_mode, {.eyes = Mono}); }
// On a sphere this gives the plain `Spherical`, even from `TopBottomSpherial`; afterwards
// `is_single` is true and `is_leftright` is false.
void Core::to_leftright() { convert(active_player_mode, {.eyes = SideBySide}); }
void Core::to_topbottom() { convert(active_player_mode, {.eyes = Stacked}); }
// clang-format on

void Core::post_init_data_manager_customizes() {
    // This loop has to run first, because the view settings below are derived from the fields it
    // fills.
    for (const BrandingFlag& flag : branding_flags) {
        this->*flag.field = PelloraBranding::get_bool(flag.id, flag.default_value);
    }
    on_about_url = PelloraBranding::get_text(branding_id::on_about_url, "{{on_about_url}}");

    const bool is_headset = is_gearvr() || is_daydream() || is_vive();
    // A headset turns correction and the split view on whatever the branding says, while head
    // tracking follows the branding alone.
    use_distortion_correction = enable_distortion_by_default || is_headset;
    dual_view = enable_dualview_by_default || is_headset;
    headtracking_mode = enable_gyro_by_default ? VRUtils::VRHeadTrakingMode::Rich : VRUtils::VRHeadTrakingMode::Nothing;
}

void Core::update_fov(float change) {
    // The change may be negative. `std::clamp` requires that `fov_min` is not above `fov_max`.
    fov = std::clamp(fov + change, fov_min, fov_max);
}

// Leaves `headtracking_mode` and `use_distortion_correction` alone, and does not consult the
// branding defaults.
void Core::restore_default() {
    dual_view = audio_commentary = english = gyro = true;
}

void Core::init_hotspot() {
    active_hotspot_gameobject = scenes::find("Hotspot");
    // With no panel in the scene, the lists and the audio view below keep what an earlier call
    // stored.
    if (!active_hotspot_gameobject) return;
    const SceneObject& panel = *active_hotspot_gameobject;
    active_hotspot_rawimages = views_below<HotspotRawimageBehaviour>(panel);
    active_hotspot_videos = views_below<HotspotVideoBehaviour>(panel);
    active_hotspot_texts = views_below<HotspotTextBehaviour>(panel);
    active_hotspot_audio = panel.get<HotspotAudioBehaviour>();
}

// Looks the panel up again instead of using `active_hotspot_audio`, so it does not depend on
// `init_hotspot` having run. Without a panel or an audio view it does nothing.
void Core::hotspot_audio_play() {
    const SceneObject* panel = scenes::find("Hotspot");
    if (auto* view = panel ? panel->get<HotspotAudioBehaviour>() : nullptr) view->play_audio();
}

void Core::set_overlay_text(std::string text) {
    overlay_text = std::move(text);
    overlay_visibility = 1;
}

void Core::reset_link_and_hotspot() {
    // Undoes `set_overlay_text` along with the subtitle and hotspot state. Note that the hotspot's
    // visibility goes back to -1, not to 0 like the overlay's.
    overlay_visibility = subtitle_preferred_width = subtitle_preferred_height = 0;
    hotspot_visiblity = -1;
    overlay_text = hotspot_text = hotspot_image = hotspot_audio = subtitle_text = "";
}

// Forgets which audios have played, for hotspots and scene levels; the view settings are the
// business of `restore_default`.
void Core::reset_settings() {
    HotspotBehaviour::clear_played_audios();
    PelloraSceneLevel::clear_played_audios();
}

}  // namespace pellora
