#pragma once

#include "model/branding_id.h"
#include "model/records/base.h"

namespace pellora {

class FocusData;

/// A marker: a record that is placed in a scene, follows the scene's clock and can be pressed.
class PelloraBase3d : public PelloraBase {
public:
    std::string marker_type;
    /// In percent of the panorama's width and height.
    float offset_x_ratio = 0, offset_y_ratio = 0;
    /// The distance from the viewer.
    float offset_z = 500;
    float stereo_distance = 0;

    // Times are milliseconds of the scene's clock. The marker is visible from `show_start` to `show_end`; its content
    // opens by itself at `play_start` and closes at `play_end`.
    bool use_show_start = false, use_show_end = false, use_play_start = false, use_play_end = false;
    float show_start = 0, show_end = 0, play_start = 0, play_end = 0;
    std::string effect_show_start = "none", effect_show_end = "none";
    std::string effect_play_start = "none", effect_play_end = "none";
    bool hide_trigger = false;
    bool use_play_loop = true;

    /// Invisible until its icon is refreshed.
    bool use_hidden_icon = false;
    float on_focus_size_gain = 1;
    float on_focus_image_size = 100;
    std::string label;
    /// A font level id.
    int label_font = 0;
    int label_size = 14;
    /// The file of the setting below, taken at creation.
    Handle<PelloraFile> icon_default;
    int icon_default_branding_level_id = branding_id::link_icon;

    bool opened_at_least_once = false;
    /// Hidden until every scoring marker of the scene has been opened.
    bool use_show_after_opened_all = false;

    bool polygon_invisible_on_play = false;
    /// An area that presses the marker: corners in percent of the panorama, and three corner indices to a face.
    std::vector<float> polygon_x, polygon_y;
    std::vector<int> polygon_faces;
    Handle<SceneObject> collision_polygon;

    /// Its button, or else the holder of its 3D content.
    SceneObject* get_object() const { return link_object ? link_object : mesh_offset; }
    Vec3 get_position() const;

    // Life in a scene

    /// Asks for creation, unless the game has removed the marker.
    void set_should_create();
    bool is_should_create() const { return should_create; }
    void reset_on_create() { should_create = play_running = false; }
    virtual void create(SceneObject* parent);
    virtual SceneObject* create_polygon(SceneObject* parent);
    /// Builds the button; see `create_button`.
    virtual SceneObject* create_link(Vec3 position, SceneObject* parent) { return nullptr; }
    SceneObject* load_geometry(Vec3 position, SceneObject* parent) override;
    /// Puts a new button under `parent`, or into the open panel of `parent_hotspot`.
    void apply_parent(SceneObject* parent, SceneObject& go, Vec3 position);
    /// Lets the colliders of 3D content press this marker.
    void make_pickable(SceneObject& target);
    /// Once a frame, with the scene's clock.
    virtual void update(int current_time);
    void update_view() override;
    void destroy() override;

    void set_should_preload() { should_preload = true; }
    bool is_should_preload() const { return should_preload && !(preload_started && preload_completed); }
    void reset_on_preload() { should_preload = false; }
    virtual void do_preload() {}

    // Looks

    virtual void label_update(SceneObject& go);
    virtual void icon_update(SceneObject& go);
    void update_icon_object(SceneObject& go, PelloraFile* icon_file);
    void apply_hidden_icon();
    /// Gives each eye its own canvas in a stereoscopic scene, and otherwise switches the right one off.
    void configure_left_right(SceneObject* object);
    void configure_stereo_shader(SceneObject& target, bool right);
    static std::string create_random_string(int length);

    void on_hide();
    /// Undoes `on_hide`.
    void on_cancel();
    virtual void on_show_start();
    virtual void on_show_end() { on_hide(); }
    /// Whether the scene has no score left.
    bool all_opened() const;

    // Focus and press

    virtual void on_focus(SceneObject& target, FocusData& focus);
    virtual void on_focus_off(SceneObject& target, FocusData& focus);
    virtual void on_pressed_action(SceneObject& target);
    virtual void on_active_action(SceneObject& target, FocusData& focus);
    virtual void on_inactive_action(SceneObject& target, FocusData& focus);
    virtual void on_focus_action(SceneObject& target, FocusData& focus) { on_focus(target, focus); }
    virtual void on_defocus_action(SceneObject& target, FocusData& focus) { on_focus_off(target, focus); }
    void on_focus_button_pressed(SceneObject* go) override { on_press(); }
    void reset_filling();

    /// Where every selection ends: it is reported, opens the content and scores.
    virtual void on_press();
    /// Opens the content.
    virtual void on_next() {}
    virtual void on_press_close() {}
    virtual void on_download() {}

protected:
    /// The usual `create_link`: a focus button from that template, of radius `size` and the project's fill time, that
    /// calls the five `on_..._action`s, shows label and icon, is put in place and is bound to this marker.
    SceneObject* create_button(std::string_view template_path, Vec3 position, SceneObject* parent);
    /// How long the gaze must rest on a button.
    static float fill_seconds();
    /// The end of `create`: binds the new object, which may be null, and hides what is not to show yet.
    void finish_creation(SceneObject* created);

    Handle<SceneObject> link_object, link_object_right;
    /// The object last pressed, and the focus last reported.
    Handle<SceneObject> last_target;
    Handle<FocusData> local_focus;
    bool should_create = false;
    /// Between an automatic opening and its closing.
    bool play_running = false;
    bool should_preload = false, preload_started = false, preload_completed = false;

private:
    void follow_clock(int current_time);
    void bind(SceneObject& object);
};

}  // namespace pellora
