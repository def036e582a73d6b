#pragma once

#include "core/prelude.h"

namespace pellora {

class VideoThumbnailRawImage;

/// A row of the table of the player's own fixed scenes. `Core::active_pellora_scene_level_id` names the active one.
class PelloraSceneLevel final : public Object {
public:
    /// The level that hosts a project's scenes.
    static constexpr int project_level_id = 2;
    /// The commentaries that have been heard since the settings were last reset.
    static inline std::vector<std::string> played_audios;

    int pellora_scene_level_id = 0;
    std::string title, title_arabic;
    std::string image;
    std::string music;
    float music_volume = 0;
    std::string audio;
    float audio_volume = 0;
    /// "image" for a still picture.
    std::string type;
    /// "Sphere" or "Plain".
    std::string geometry;
    /// The picture's size and horizontal offset in pixels; buttons are placed by them.
    float width = 0, height = 0, offset = 0;
    /// Seconds; zero or less for never.
    float timeout = 0;
    /// Above 1000 it means home.
    int timeout_scene_level_id = 0;
    bool loop = false;
    float u_count = 0, v_count = 0;
    int home = 0;
    float size = 10000;
    /// Loads the thumbnails of movie buttons; there from `apply` on.
    Handle<VideoThumbnailRawImage> video_thumbnail_manager;

    static PelloraSceneLevel* get_active();
    /// The level scene of that id; null when there is none.
    static PelloraSceneLevel* find(int level_id);
    static void go(int level_id);
    static void go_home();
    /// Where pixel (x, y) of the active level's picture lies on a sphere.
    static Vec3 get_spherical_position(float x, float y, float radius);
    static void clear_played_audios() { played_audios.clear(); }

    /// Sets up the camera, the timeout, the movie buttons and the buttons of its level links.
    void apply(SceneObject& parent, bool finder_mode);
    void update_category(SceneObject& parent, bool finder_mode);
    void destroy();
    /// Runs the timeout.
    void on_update();

    void init_camera();
    void init_background();
    void init_timeout();
    /// Plays a commentary, unless it has been heard.
    void init_audio(const std::string& audio_name);
    void init_music(const std::string& resource_path);
    void stop_scene_commentray();
    void turnoff_other_geometries();
    void destroy_link_buttons();

private:
    Handle<SceneObject> audio_object_;
    std::vector<Handle<SceneObject>> link_buttons_;
    bool is_timeout_ = false;
    int start_time_ = 0;
};

}  // namespace pellora
