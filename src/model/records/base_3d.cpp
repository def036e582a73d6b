// A marker's life in a scene: its objects, the clock, and the press.

#include "model/records/base_3d.h"

#include "analytics/logging_manager.h"
#include "core/binding/instance_holder.h"
#include "core/core.h"
#include "core/utils/oberlake_utils.h"
#include "engine/assets/resources.h"
#include "engine/physics/collider.h"
#include "engine/reflect/reflect.h"
#include "engine/render/renderer.h"
#include "engine/ui/controls.h"
#include "input/focus/focus_button_util.h"
#include "model/branding/branding.h"
#include "model/files/file.h"
#include "player/hud/hud_manager.h"
#include "player/markers/hotspot.h"
#include "player/scene/media.h"

namespace pellora {

// Runs a marker from its creation to its press. `create` builds either the holder of 3D content or
// a button, and `finish_creation` binds it, withdraws the creation request and hides what is to
// appear later. From then on `update` compares the scene's clock with the show and play times of a
// marker that has a button, and `update_view` puts the objects where the record says. A press on
// the button, the 3D content or the polygon, like the start of the play window, ends in
// `on_press`.
REFLECT(PelloraBase3d, PelloraBase, FIELD(marker_type), FIELD(offset_x_ratio), FIELD(offset_y_ratio), FIELD(offset_z),
        FIELD(stereo_distance), FIELD(use_show_start), FIELD(show_start), FIELD(effect_show_start),
        FIELD(effect_show_end), FIELD(effect_play_start), FIELD(effect_play_end), FIELD(use_show_end), FIELD(show_end),
        FIELD(hide_trigger), FIELD(use_play_loop), FIELD(use_play_start), FIELD(play_start), FIELD(use_play_end),
        FIELD(play_end), FIELD(use_hidden_icon), FIELD(on_focus_size_gain), FIELD(on_focus_image_size), FIELD(label),
        FIELD(label_font), FIELD(label_size), FIELD(icon_default_branding_level_id), FIELD(use_show_after_opened_all),
        FIELD(polygon_invisible_on_play), FIELD(polygon_x), FIELD(polygon_y), FIELD(polygon_faces));

namespace {

constexpr float percent = 100;
constexpr float default_fill_seconds = 2;
/// Keeps a polygon behind the marker's own button.
constexpr float polygon_setback = 200;

// Takes percent where the conversion wants fractions: 25 and 50 become 0.25 and 0.5.
Vec3 on_sphere(float radius, float x_percent, float y_percent) {
    return OberlakeUtils::uv_to_spherical(radius, x_percent / percent, y_percent / percent);
}

// A corner needs both coordinates, so the surplus of the longer list is ignored. Indices count in
// threes: of seven, the last is left out and two faces remain.
std::shared_ptr<Mesh> polygon_mesh(const PelloraBase3d& marker) {
    MeshData data;
    for (std::size_t i = 0; i < std::min(marker.polygon_x.size(), marker.polygon_y.size()); ++i) {
        // With the default `offset_z` of 500 the corners lie at a radius of 700.
        data.positions.push_back(
            on_sphere(marker.offset_z + polygon_setback, marker.polygon_x[i], marker.polygon_y[i]));
    }
    // The mesh drops the faces that name a missing corner.
    data.triangles.assign(marker.polygon_faces.begin(), marker.polygon_faces.end() - marker.polygon_faces.size() % 3);
    return Mesh::create(std::move(data));
}

/// A button's handler that calls `method` for as long as the marker exists.
template <class... Arguments>
std::function<void(Arguments...)> handler(PelloraBase3d& marker, void (PelloraBase3d::*method)(Arguments...)) {
    return while_alive(&marker, [&marker, method](Arguments... arguments) { (marker.*method)(arguments...); });
}

// Clearing the handle makes a second call do nothing, so the callers need not check first.
void destroy_and_clear(Handle<SceneObject>& object) {
    if (object) object->destroy();
    object = nullptr;
}

}  // namespace

Vec3 PelloraBase3d::get_position() const {
    return placement == "3d" ? Vec3(position_x, position_y, position_z)
                             : on_sphere(offset_z, offset_x_ratio, offset_y_ratio);
}

void PelloraBase3d::set_should_create() {
    // A marker that the game has removed counts as opened, and since no creation is asked for it,
    // the two flags are opposites here.
    opened_at_least_once = HudManager::get_instance().is_should_hidden(*this);
    should_create = !opened_at_least_once;
}

void PelloraBase3d::create(SceneObject* parent) {
    if (!polygon_x.empty()) create_polygon(parent);
    // The default icon has to be known before the button is built, because `create_button` already
    // calls `icon_update`, which falls back on it.
    const auto* icon_setting = PelloraBranding::get(icon_default_branding_level_id);
    icon_default = icon_setting ? icon_setting->file : nullptr;

    // A marker with a `file` gets 3D content and no button. The reference puts the result into the
    // member that the other methods check, null included.
    Handle<SceneObject>& created = file ? mesh_offset : link_object;
    created = file ? load_geometry(get_position(), parent) : create_link(get_position(), parent);
    finish_creation(created);
}

void PelloraBase3d::finish_creation(SceneObject* created) {
    if (created) bind(*created);
    if (PelloraMedia::active_media) configure_left_right(link_object);

    // Opens the way for `follow_clock`, which `update` skips while creation is pending. It also
    // forgets an earlier automatic opening, so the play window can open the content again.
    reset_on_create();
    if (use_hidden_icon) apply_hidden_icon();
    if (use_show_start || use_show_after_opened_all) on_hide();
}

void PelloraBase3d::bind(SceneObject& object) {
    InstanceHolderExtension::SetInstanceProperty(object, this, type().name(), "");
}

float PelloraBase3d::fill_seconds() {
    return PelloraBranding::get_float(branding_id::focus_fill_seconds, default_fill_seconds);
}

// The handlers are bound to this marker and go through its virtual methods, so a subclass changes
// the behaviour by overriding an action, not by building its own button.
SceneObject* PelloraBase3d::create_button(std::string_view template_path, Vec3 position, SceneObject* parent) {
    SceneObject* go = FocusButtonUtil::create_focus_button(
        position, handler(*this, &PelloraBase3d::on_pressed_action), fill_seconds(), size, template_path,
        /*debug=*/false, handler(*this, &PelloraBase3d::on_active_action),
        handler(*this, &PelloraBase3d::on_inactive_action), handler(*this, &PelloraBase3d::on_focus_action),
        handler(*this, &PelloraBase3d::on_defocus_action), /*refocus=*/true);
    // Null is passed on as it is; `finish_creation` copes with it.
    if (!go) return nullptr;
    label_update(*go);
    icon_update(*go);
    apply_parent(parent, *go, position);
    // The inner button is an object of its own and needs its own binding; the outer one is bound
    // in `finish_creation`.
    if (auto* button = go->get_in_children<Button>()) InstanceHolderExtension::SetInstance(button->object(), this);
    return go;
}

SceneObject* PelloraBase3d::create_polygon(SceneObject* parent) {
    // A repeated call replaces the area and leaves no second one behind.
    destroy_and_clear(collision_polygon);
    SceneObject& polygon = SceneObject::create("collision_polygon");
    polygon.set_parent(parent);
    polygon.set_local_rotation({});
    auto material = resources::load<Material>("Materials/collision_polygon_material");
    polygon.add<Renderer>(polygon_mesh(*this), std::move(material)).material().color = polygon_color;
    polygon.add<MeshCollider>().convex = true;
    // Calls `on_press` directly, so a press on the area neither sets `last_target` nor runs an
    // override of `on_pressed_action`.
    polygon.add<FocusButtonBehaviour>().on_pressed_action = while_alive(this, [this](SceneObject&) { on_press(); });
    return collision_polygon = &polygon;
}

SceneObject* PelloraBase3d::load_geometry(Vec3 position, SceneObject* parent) {
    SceneObject* holder = PelloraBase::load_geometry(position, parent);
    if (holder) make_pickable(*holder);
    return holder;
}

void PelloraBase3d::make_pickable(SceneObject& target) {
    auto& button = target.add<FocusButtonBehaviour>();
    button.disable_collider = true;
    button.on_pressed_action = handler(*this, &PelloraBase3d::on_pressed_action);
    button.on_focus_action = handler(*this, &PelloraBase3d::on_focus_action);
    button.on_active_action = handler(*this, &PelloraBase3d::on_active_action);
    button.on_defocus_action = handler(*this, &PelloraBase3d::on_defocus_action);
    button.on_inactive_action = handler(*this, &PelloraBase3d::on_inactive_action);
    // One button serves all colliders of the content, so a hit on one part counts for the whole.
    // Colliders added after this call are not covered.
    for (Collider* collider : target.get_all_in_children<Collider>()) {
        button.add_collider(*collider);
        bind(collider->object());
    }
}

void PelloraBase3d::apply_parent(SceneObject* parent, SceneObject& go, Vec3 position) {
    // While the panel is closed there is nothing to hang the button in, so it keeps the parent and
    // position it was created with.
    if (parent_hotspot && !parent_hotspot->opened) return;
    if (parent) go.set_parent(parent);
    // The position is one in the scene, so it is set while the button still hangs under `parent`,
    // before the move into the panel. `update_view` later converts it for the panel.
    go.set_local_position(position);
    if (parent_hotspot) go.set_parent(parent_hotspot->opened);
}

void PelloraBase3d::update(int current_time) {
    if (!should_create && link_object) follow_clock(current_time);
    update_view();
}

void PelloraBase3d::follow_clock(int current_time) {
    const double now = current_time;
    // The time loses its fraction and must lie strictly before the clock: 1500.7 has not passed at
    // 1500 but has at 1501.
    const auto passed = [now](float time) { return std::trunc(time) < now; };

    // With a window from 1000 to 3000 the content opens at the first update from 1001 to 3000.
    // `play_running` keeps the following updates from pressing again.
    if (use_play_start && !play_running && passed(play_start) && !passed(play_end)) {
        play_running = true;
        on_press();
    }
    // Going back before the start closes the content too. For a start of 1000 that means 999 or
    // earlier; at exactly 1000 nothing opens or closes.
    const bool rewound = use_play_start && now < std::trunc(play_start);
    if (play_running && (rewound || (use_play_end && passed(play_end)))) {
        play_running = false;
        on_press_close();
    }

    // After the play window, since content that closes shows its button again.
    if (use_show_end && passed(show_end)) {
        on_show_end();
    } else if (use_show_start && passed(show_start)) {
        on_show_start();
    }

    if (use_show_after_opened_all && all_opened()) on_show_start();
}

void PelloraBase3d::update_view() {
    // An inactive record loses its scene objects here, and with them its button, so `follow_clock`
    // stays off.
    if (!active) return destroy();
    if (link_object) {
        // Also within a hotspot's panel, the position is one in the scene.
        const SceneObject* panel = parent_hotspot ? parent_hotspot->opened : nullptr;
        // Compares the actual parent, since `apply_parent` may have left the button outside the
        // panel.
        const bool in_panel = panel && link_object->parent() == panel;
        // The inverse of the panel's matrix cancels the panel's own placement: in an unrotated,
        // unscaled panel at z 100, a marker meant for z 500 gets the local z 400.
        link_object->set_local_position(in_panel ? transform_point(glm::inverse(panel->local_matrix()), get_position())
                                                 : get_position());
    }
    if (!mesh_offset) return;
    mesh_offset->set_local_position(get_position());
    mesh_offset->set_local_scale(file_scale_factor);
    mesh_offset->set_local_rotation(euler(rotation_x, rotation_y, rotation_z));
}

void PelloraBase3d::destroy() {
    PelloraBase::destroy();
    destroy_and_clear(link_object);
    destroy_and_clear(link_object_right);
    destroy_and_clear(collision_polygon);
}

void PelloraBase3d::on_hide() {
    if (link_object) link_object->set_active(false);
    if (mesh_offset) mesh_offset->set_active(false);
}

void PelloraBase3d::on_cancel() {
    if (link_object) {
        link_object->set_active(true);
        // Refreshing the icon also makes it visible on a marker with `use_hidden_icon`.
        icon_update(*link_object);
    }
    if (mesh_offset) mesh_offset->set_active(true);
}

void PelloraBase3d::on_show_start() {
    // Called again at each update after the start, so it acts only on a button that is switched
    // off and does not refresh the icon every time.
    if (link_object && !link_object->active_self()) on_cancel();
}

bool PelloraBase3d::all_opened() const {
    return HudManager::get_instance().score_remained_in_scene() == 0;
}

void PelloraBase3d::on_focus(SceneObject& target, FocusData& focus) {
    // A `size` of 80 and a gain of 1.5 give a scale of 1.2; `on_focus_off` returns to 0.8.
    target.set_local_scale(size / percent * on_focus_size_gain);
    if (on_focus_image) update_icon_object(target, on_focus_image);
}

void PelloraBase3d::on_focus_off(SceneObject& target, FocusData& focus) {
    target.set_local_scale(size / percent);
    if (on_focus_image) icon_update(target);
}

void PelloraBase3d::on_pressed_action(SceneObject& target) {
    last_target = &target;
    on_press();
}

void PelloraBase3d::on_active_action(SceneObject& target, FocusData& focus) {
    if (auto* sphere = target.get<SphereCollider>()) sphere->radius = size / 2;
    local_focus = &focus;
}

void PelloraBase3d::on_inactive_action(SceneObject& target, FocusData& focus) {
    // Names the class to get just this version, without a subclass's `on_active_action`.
    PelloraBase3d::on_active_action(target, focus);
    float& visibility = Core::get_instance().hotspot_visiblity;
    // The value is shared through `Core` and can only fall here: fillings of 0.7, 0.4 and 0.6
    // leave it at 0.4 or less.
    visibility = std::min(visibility, focus.current_filling());
}

void PelloraBase3d::reset_filling() {
    if (local_focus) local_focus->reset_filling();
}

void PelloraBase3d::on_press() {
    // The content may be another scene or project, whose arrival drops this marker.
    const auto kept = weak_from_this().lock();
    opened_at_least_once = true;
    track_google_analytics("");
    // A marker with a play start sends no selection event, even when it is pressed by hand; the
    // page view above is reported either way. For the kind "link" the event is "link_selected".
    if (!use_play_start) {
        const std::string event = get_class_name() + "_selected";
        LoggingManager::get_instance().on_enduser_track(event, LoggingManager::LogData(event, *this));
    }
    on_next();
    // Comes after the content has opened and still reads this record, which `kept` holds on to
    // until the end.
    if (score != 0) HudManager::get_instance().on_score(*this);
}

}  // namespace pellora
