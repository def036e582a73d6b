#pragma once

#include <map>

#include "core/prelude.h"
#include "core/settings.h"
#include "vr/vr_types.h"

namespace pellora {

class CacheFileManager;
class CoreStorable;
class FocusBehaviour;
class HotspotAudioBehaviour;
class HotspotRawimageBehaviour;
class HotspotTextBehaviour;
class HotspotVideoBehaviour;
class PelloraCategoryLevel;
class file_finder;

/// The central state: what was packaged, who is logged in, how the view is shown and what the player is showing.
class Core : public Object {
public:
    /// The first call also runs `init`; what `init` reaches gets the same, half-initialised object.
    static Core& get_instance();
    Core();
    ~Core() override;

    // Packaging, from the settings.
    std::string packaged_app_id, version_app, platform, configuration, packaging_method, bundle_version_code;
    std::string package_hash;
    /// "Production", "Development" or "Local": chooses the console. Every loaded bundle overwrites it.
    std::string mode;
    bool enable_editor_mode = false, enable_kiosk = false, enable_mirroring = false;
    bool enable_user_authentication = false, support_viewer_qr_code = false;

    // Credentials and preferences.
    std::string username, apikey, qr_code_project_id;
    /// Never stored.
    std::string password;
    std::shared_ptr<CoreStorable> storable;

    // The loaded project, from its bundle's header.
    std::string app_id, user_id, project_id, project_hash;

    // Themes, by key.
    std::map<std::string, Color> colors{{"main", Color::hex(0x2980b9)}};
    std::map<std::string, Color> text_colors{{"main", Color::white}};
    std::map<std::string, std::shared_ptr<Font>> fonts;

    // Display, tracking and playback.
    bool dual_view = true, audio_commentary = true, english = true;
    bool gyro = true, gyro_roll_killer = false;
    bool use_distortion_correction = false, use_sticky_screen = false;
    bool finder_mode = false, authoring_mode = false;
    std::string language;
    float fov = 90, fov_min = 10, fov_max = 170;
    VRUtils::VRHeadTrakingMode headtracking_mode = VRUtils::VRHeadTrakingMode::Rich;
    VRUtils::VRType active_player_mode = VRUtils::VRType::Single;
    int active_pellora_scene_level_id = 1;
    /// The playing movie belongs to a project rather than being a local file.
    bool active_shared_movie = false;
    std::string active_movie_path;
    std::string current_finder_path = "/sdcard/Download";
    bool display_circle_by_default = false, display_circle_center = false;
    float stereo_distance = 0;

    // Options that the project's branding sets.
    bool enable_distortion_by_default = true, enable_dualview_by_default = true, enable_gyro_by_default = true;
    bool enable_on_distortion = false, enable_on_dualview = false, enable_on_gyro = false, enable_on_about = false;
    bool enable_reverse_direction_by_default = false;
    bool enable_home_button = true, enable_label_in_list = true;
    bool use_hardware_decoding = true, prefer_software_decoder = false;
    std::string on_about_url;

    // Overlay, hotspot and subtitle state of the player.
    float overlay_visibility = 0;
    std::string overlay_text;
    float hotspot_visiblity = 0;
    std::string hotspot_text, hotspot_image, hotspot_audio, hotspot_video;
    std::string subtitle_text;
    float subtitle_preferred_width = 0, subtitle_preferred_height = 50;
    Handle<SceneObject> active_hotspot_gameobject;
    std::vector<Handle<HotspotRawimageBehaviour>> active_hotspot_rawimages;
    std::vector<Handle<HotspotVideoBehaviour>> active_hotspot_videos;
    std::vector<Handle<HotspotTextBehaviour>> active_hotspot_texts;
    Handle<HotspotAudioBehaviour> active_hotspot_audio;
    /// Runs when a press hits nothing.
    std::function<void()> on_click_none_callback;
    Handle<FocusBehaviour> focus_behaviour;
    std::string active_feedback_text;
    bool advertisement_supported = false;

    // Paths, device and services.
    std::string data_path, persistent_data_path, temporary_cache_path, streaming_assets_path, sdcard_files_path;
    std::string device_model, device_id;
    std::shared_ptr<CacheFileManager> cache_file_manager;
    std::shared_ptr<file_finder> active_file_finder;
    Handle<PelloraCategoryLevel> active_category;
    std::string internet_connection_check_url;
    /// False while the connection check runs.
    bool internet_bootstrapped = true;
    bool internet_connected = false;

    // Start-up. `init` runs the other steps, and runs again once the packaged bundle has been cached.
    void init();
    void init_basic();
    void init_api();
    void init_signal();
    void init_sleep();
    void init_events();
    void init_data();
    /// Asks the console for its version; any reply counts as a connection.
    Routine on_check_internet_connection();
    void save_storable();
    /// Lists the videos beside `active_movie_path` and makes them the finder category's movies.
    void update_finder();

    const std::string& app_version() const { return version_app; }
    const std::string& get_bundle_id() const { return project_hash; }
    bool is_editor_mode() const { return enable_editor_mode; }
    bool is_authoring_mode() const { return authoring_mode; }
    bool is_internet_bootstrapped() const { return internet_bootstrapped; }
    bool is_no_internet_connection() const { return !internet_connected; }
    bool is_development() const;
    bool is_production() const { return mode == "Production"; }
    bool has_api_auth() const;
    std::string latest_package_hash() const;
    std::string latest_project_hash() const;

    // Addresses.
    std::string get_s3_bucket() const;
    std::string get_s3_url() const;
    std::string get_cdn_url() const;
    /// Turns the object-storage address of a file into its CDN address.
    std::string replace_cdn_domain(const std::string& path) const;
    /// That address, signed while a signature for it is valid.
    std::string to_cdn(const std::string& path) const;

    // Going home.
    /// Leaves the scene for the project's home or first scene, or else for the editor's beginning.
    void to_home(bool editor_home);
    bool has_grid_template() const;
    bool is_in_grid_home() const;
    bool is_in_editor_home() const;
    /// Asks the standalone headset's runtime to offer leaving the application. True while the runtime shows its
    /// question, which then answers for itself: a yes quits, a no leaves everything as it was.
    bool to_oculus_home();
    /// Called by the screens when the application quits; nothing of `Core` needs saving then.
    void on_application_quit() {}

    // The platform and the device.
    /// Any standalone headset, and the PC headset that is driven like them.
    bool is_gearvr() const;
    bool is_oculus_mobile() const;
    bool is_oculus_go() const;
    bool is_oculus_go_left_hand() const;
    bool is_daydream() const;
    bool is_vive() const;
    bool is_android_or_ios() const;
    /// The phone-VR runtime drives the display.
    bool is_googlevr() const;
    bool skip_home_enabled() const;
    bool is_android_compatible() const;
    bool is_windows_compatible() const;
    bool vr_mode_enabled_platfrom() const;
    /// Stereo content is drawn on one mesh by a two-eye shader.
    bool use_shader_dual() const;
    bool use_shader_dual_video() const;
    bool is_vr() const;
    bool has_controller() const;
    bool enable_gazing() const;
    bool gyro_supported() const;
    bool has_external_storage() const;
    bool is_support_viewer_qr_code() const { return support_viewer_qr_code; }

    // The shape and the eye layout of `active_player_mode`; each conversion keeps the other as far as it can.
    bool is_flat_screen() const;
    bool is_hemi_screen() const;
    bool is_sphere_screen() const;
    bool is_single() const;
    bool is_leftright() const;
    bool is_topbottom() const;
    void to_single();
    void to_leftright();
    void to_topbottom();
    void to_flat();
    void to_hemi();
    void to_sphere();
    /// Highlights the one of the scene's "on_video_..." buttons that stands for `active_player_mode`.
    void sync_player_mode();

    // Display options and player state.
    /// Applies the project's branding options; they replace the stored view preferences.
    void post_init_data_manager_customizes();
    void update_fov(float change);
    void restore_default();
    /// Collects the views of the scene object "Hotspot".
    void init_hotspot();
    void hotspot_audio_play();
    void set_overlay_text(std::string text);
    void reset_link_and_hotspot();
    /// Lets the audios that play only once play again.
    void reset_settings();

    // Event handlers that are also called directly.
    void on_click_none(const Value& data = {});
    /// Calls the reflected method of this name on the record bound to the scene object in `data`.
    void on_focus_button_pressed(const Value& data);
};

}  // namespace pellora
