#pragma once

#include <deque>

#include "engine/base/json.h"
#include "model/records/downloadable.h"

namespace engine {
class Scene;
}

namespace pellora {

class PelloraGridCell;

/// What all objects of a project share: id, references, colours, and the 3D content that their file places in the
/// scene. `DataManager` owns them; the scene objects that a record creates are its own until `destroy`.
class PelloraBase : public PelloraDownloadable {
public:
    /// The console's id; empty until the console has stored the record.
    std::string _id;
    bool active = true;
    std::string hash;
    /// Its page name in analytics.
    std::string page;

    /// The scene it belongs to.
    Handle<PelloraMedia> media;
    /// The hotspot whose open panel holds it, and the records that name this one so.
    Handle<PelloraHotspot> parent_hotspot;
    std::vector<Handle<PelloraBase>> children;
    /// The input it depends on, and the records that depend on this one.
    Handle<PelloraInput> relative_input;
    std::vector<Handle<PelloraBase>> relative_inputs;

    Handle<PelloraFile> file, icon, image, audio, music;
    Handle<PelloraMedia> destination, question_destination, question_destination_optional;
    Handle<PelloraFile> subtitle_file;
    Handle<PelloraFile> spatial_audio, spatial_fl, spatial_fr, spatial_bl, spatial_br;
    Handle<PelloraFile> icon0, icon1, icon2, icon3;
    /// `icon0` to `icon3`, empty slots included.
    std::vector<Handle<PelloraFile>> icons;
    Handle<PelloraFile> audio0;
    std::vector<Handle<PelloraFile>> audios;
    Handle<PelloraEffect> effect_press;
    Handle<PelloraFile> on_focus_image;

    /// In percent.
    float icon_size = 100;
    /// A marker's button is scaled by a hundredth of this, and its sphere's radius is half of it.
    float size = 80;
    Color label_color = Color::white, text_color = Color::white, icon_color = Color::white;
    Color background_color = Color::black;
    /// The points that pressing it grants.
    int score = 0;
    /// The hotspot that a translation belongs to.
    Handle<PelloraHotspot> hotspot;
    Handle<PelloraFile> file_original, texture_color, texture_normal;
    Color polygon_color = Color::white;

    /// The asset or scene to take from the file's asset bundle.
    std::string file_item;
    float file_scale_factor = 1;
    /// "3d" stands at `position_x`, `position_y`, `position_z`; anything else lies on the sphere.
    std::string placement = "2d";
    float position_x = 0, position_y = 0, position_z = 0;
    float rotation_x = 0, rotation_y = 0, rotation_z = 0;
    float scale_x = 0, scale_y = 0, scale_z = 0;
    bool ssao = true, cc = false;
    /// Keeps the lights of its 3D content.
    bool use_scene_lighting = false;
    bool icon_invisible_on_play = false;
    /// With "layout" in it, the 3D content is interactive.
    std::string gamification = "none";
    /// A cubemap of the asset bundle, for reflections.
    std::string file_item_cubemap;

    /// Its view while a grid shows it.
    std::shared_ptr<PelloraGridCell> grid_cell;

    /// The word for its kind in analytics and tracking: "link", "media", ...
    virtual std::string get_class_name() const { return {}; }
    /// Reports a view of `page`, or else of `default_page_name`, to the project's trackers and the app's own.
    virtual void track_google_analytics(const std::string& default_page_name);
    void track_internal_google_analytics();
    virtual bool is_true() const { return false; }
    /// A button that is bound to this record was pressed.
    virtual void on_focus_button_pressed(SceneObject* go) {}

    virtual void init_cell(int index, SceneObject* grid_parent) {}
    virtual void update_cell(int reference_index, float reference_weight);
    virtual void destroy_cell();

    // 3D content

    /// Places the content of `file` under `parent` and returns its holder; null when there is none, and for content
    /// that is a scene of its own.
    virtual SceneObject* load_geometry(Vec3 position, SceneObject* parent);
    /// Makes `target` and all below it touchable, and binds them to this record.
    virtual void apply_collider(SceneObject& target);
    void apply_gamification(SceneObject& target);
    void disable_audio_and_light(SceneObject& go);
    void apply_cubemap();
    /// Destroys its scene objects; the record stays.
    virtual void destroy();
    virtual void update_view() {}

    // Editing

    Value get_value(std::string_view name) const;
    void set_value(std::string_view name, const Value& value);
    /// Writes this record into its JSON shape: all fields of equal name and type, references and colours.
    virtual void fill(PelloraBaseReader& reader) const;
    /// An empty JSON shape of this class; null for the classes that are never sent to the console.
    virtual std::shared_ptr<PelloraBaseReader> create_reader() const { return nullptr; }
    /// Sends the record to the console and takes over the answer, except in the fields that have been edited since.
    /// When it was not stored, the record shows again what the console holds unless another sync waits to send the
    /// edit once more; then `on_failure` runs, and `after_callback` too unless nothing could even be sent.
    /// Neither runs once the record is gone. A sync waits for the answer to the one before, so that the console keeps
    /// the latest edit and gives a new record one id.
    void sync(std::function<void(PelloraBase&)> after_callback = {}, std::function<void()> on_failure = {});
    /// The same for the project `project` in place of the open one, for an edit that outlives its project's screens.
    void sync_to(const std::string& project, std::function<void(PelloraBase&)> after_callback,
                 std::function<void()> on_failure);
    /// Takes `json`, the record as the console gave it, as what a sync sends again with only the edited fields new.
    /// Call it once the record has been filled from it and its references are settled, before any translation is
    /// shown on it. Before, and for a record that the console has never given, a sync sends all of its JSON shape.
    void keep_as_stored(const Json& json);

    /// Puts the record among the `children` of its `parent_hotspot` and the `relative_inputs` of its
    /// `relative_input`, and takes it out of those lists of the records that it named before.
    void list_under_owners();

    /// "rgba(255,127,63,1)"; the alpha is always 1.
    static std::string color_to_text(Color color);
    /// "rgba(255,127,63,0.3)": the same with the colour's own alpha.
    static std::string color_to_rgba_text(Color color);

protected:
    void OnGameLoaded(Scene& scene);

    /// The instantiated 3D content, and its holder.
    Handle<SceneObject> mesh, mesh_offset;
    Handle<Scene> original_scene, added_scene;

private:
    void send_next_sync();
    /// Its JSON shape, with the own values of the fields that a translation shows.
    std::shared_ptr<PelloraBaseReader> own_shape();
    /// The record as the console holds it, with the fields of `view` that differ from `stored_view_` new.
    Json shape_to_send(const Json& view) const;
    /// Back to what the console holds, after a sync that did not store it, unless another sync waits.
    void revert_to_stored();

    /// The record as the console last gave it, and the JSON of its shape as this client read it then: a field is
    /// edited where the shape now differs from that. Null until the console has given the record.
    std::shared_ptr<const Json> stored_, stored_view_;
    /// Those whose lists hold the record.
    Handle<PelloraBase> listed_parent_, listed_input_;

    bool syncing_ = false;
    std::deque<std::function<void()>> waiting_syncs_;

    void create_mesh_offset(SceneObject* parent);
    void load_asset(SceneObject* parent);
    void load_added_scene();
};

}  // namespace pellora
