/*
 * Gives the numbers by which code finds a project's settings, either through calls such as
 * `PelloraBranding::get_bool` or by comparing a setting's `branding_level_id`. The settings in a
 * bundle carry the same numbers, so changing one here cuts the code off from projects already
 * published. The keys are grouped by use and not sorted: look through the whole list before giving
 * a number to a new key, as the compiler accepts the same value twice.
 */
#pragma once

/// The keys of the project's settings (see `PelloraBranding`). Their names and defaults are the rows of
/// "Levels/PelloraBrandingLevel".
namespace pellora::branding_id {

// The app
inline constexpr int certificate_logo = 0;
inline constexpr int splash_screen = 1;
inline constexpr int app_name = 2;
inline constexpr int app_version = 5;
inline constexpr int default_background = 6;
inline constexpr int enable_dynamic_publishing = 74;
inline constexpr int splash_movie = 82;

// The screens before the viewer
inline constexpr int home_template = 15;
// Several settings may share this key; their `order` decides the sequence. The language screen and
// the editor's first two steps are made with it as well.
inline constexpr int additional_template = 50;
inline constexpr int enable_label_in_list = 56;
inline constexpr int enable_on_about_home_list = 57;
inline constexpr int on_about_url_home_list = 58;
// A setting with this key is not listed among the `children` of its parent step.
inline constexpr int download_background = 62;
inline constexpr int home_about_url = 81;
inline constexpr int download_confirmation_text = 88;
inline constexpr int download_progress_text = 89;
inline constexpr int grid_content = 251;
inline constexpr int keyboard_placeholder = 257;
inline constexpr int enable_label_in_grid = 273;
inline constexpr int download_choice_image = 296;
inline constexpr int streaming_choice_image = 297;
inline constexpr int play_downloaded_choice_image = 298;

// The view and its option buttons
inline constexpr int enable_distortion_by_default = 10;
inline constexpr int enable_on_distortion = 11;
inline constexpr int enable_on_dualview = 12;
inline constexpr int enable_on_gyro = 13;
inline constexpr int enable_reverse_direction_by_default = 14;
inline constexpr int enable_on_about = 17;
inline constexpr int on_about_url = 18;
inline constexpr int recentre_on_scene_change = 101;
inline constexpr int enable_dualview_by_default = 110;
inline constexpr int enable_gyro_by_default = 111;
inline constexpr int no_gyroscope_text = 145;
inline constexpr int enable_rich_head_tracking = 147;
inline constexpr int enable_touch_look_on_headset = 149;
// Read as a float at each load, with 0 when the project gives none.
inline constexpr int stereo_distance = 176;
inline constexpr int viewer_profile = 258;
inline constexpr int screen_profile = 259;
inline constexpr int anti_aliasing = 285;
inline constexpr int enable_back_button = 294;

// Gaze and controllers
inline constexpr int enable_focus_by_default = 16;
inline constexpr int crosshair_color = 95;
inline constexpr int crosshair_scale = 96;
inline constexpr int crosshair_image = 97;
inline constexpr int focus_fill_seconds = 105;
// On unless the project turns it off, whereas `display_circle_center` is off unless turned on.
inline constexpr int display_circle_by_default = 106;
inline constexpr int display_circle_center = 107;
inline constexpr int crosshair_depth = 187;
inline constexpr int hide_gaze_in_flat_view = 331;
inline constexpr int controller_press_mode = 454;
inline constexpr int controller_swipe_mode = 455;

// Markers
inline constexpr int enable_home_button = 76;
// This icon and the three below get a built-in picture when the project has no such setting. A
// further icon needs a place in the list in `DataManager::post_initialize_brandings` to get one.
inline constexpr int home_icon = 122;
inline constexpr int link_icon = 123;
inline constexpr int hotspot_icon = 124;
inline constexpr int action_icon = 125;
inline constexpr int home_label = 143;

// Media
inline constexpr int media_storage = 150;
inline constexpr int external_media_root = 153;
inline constexpr int enable_preloading = 198;
inline constexpr int enable_video_control = 250;
inline constexpr int video_backend = 272;
inline constexpr int enable_large_file_manager = 300;
inline constexpr int use_hardware_decoding = 332;
inline constexpr int prefer_software_decoder = 333;
// Off when not given. When on, scenes whose file has the extension ".nwd" are dropped during the
// load.
inline constexpr int skip_nwd_scenes = 398;

// Timed settings that belong to a scene
inline constexpr int subtitle = 353;
inline constexpr int narration = 356;
inline constexpr int billboard = 463;

// The info view and the game
inline constexpr int enable_project_info = 402;
inline constexpr int project_info_text = 403;
inline constexpr int project_info_text_color = 404;
inline constexpr int project_info_background_color = 405;
inline constexpr int project_info_scale = 406;
inline constexpr int use_time_limit = 407;
inline constexpr int time_limit_minutes = 408;
inline constexpr int use_score_goal = 409;
inline constexpr int score_goal = 410;
inline constexpr int project_info_x = 411;
inline constexpr int project_info_y = 412;
inline constexpr int scored_handling = 414;
inline constexpr int dim_color = 415;

// Reports
inline constexpr int analytics_tracking_id = 83;
inline constexpr int enable_heatmap = 196;
inline constexpr int page_view_url = 197;
inline constexpr int enable_incident_report = 255;
inline constexpr int log_imei = 323;
inline constexpr int enable_eyetrack = 351;

}  // namespace pellora::branding_id
