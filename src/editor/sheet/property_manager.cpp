/*
 * Builds the property sheet over one record and carries its edits back to that record. Opening
 * hangs a placeholder on the left hand or the head, lays the sheet on it, then makes the tabs and
 * after them the rows, since a row needs its group's root. Each row holds a binding of record,
 * field name and level, which the event handlers read back. A row writes at once or opens a panel;
 * active_holder_ then remembers the row, and a chosen value passes through write_result to
 * write_back and again into the row. Closing destroys the placeholder and forgets the state tied
 * to it.
 */
#include "editor/sheet/property_manager.h"

#include "core/binding/instance_holder.h"
#include "core/binding/reflection_utils.h"
#include "editor/sheet/canvas_property.h"
#include "editor/sheet/panels.h"
#include "editor/sheet/pickers.h"
#include "editor/sheet/write_back.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/template.h"
#include "engine/ui/controls.h"
#include "input/focus/focus_data_manager.h"
#include "input/pointer/pointer_behaviours.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "model/levels/branding_level.h"
#include "player/cinema/cinema.h"
#include "player/scene/media.h"
#include "screens/events.h"
#include "screens/widgets/ugui_extension.h"
#include "vr/headset/headset_runtime.h"

namespace pellora {

// One way to edit a field. A level finds its kind by type, and two types may share an event and a
// panel, as text and textarea do.
struct PropertyManager::RowKind {
    /// A level's `type`.
    std::string type;
    /// The name of the row's template, object and event.
    std::string event;
    /// Of "canvas_<panel>_manager", which "on_<panel>_manager_close" closes; empty for a row that edits in place.
    std::string panel;
    float x = 80;
};

/// Bound to both a group's tab and the parent of its rows.
struct PropertyManager::TabItem : Object {
    // The group id, which show_group compares with the keys of groups_.
    std::string name;
    // Rows placed so far in this group. It is raised before a row is placed, so the first one
    // lands a step below the tabs.
    int count = 0;
};

namespace {

constexpr const char* template_folder = "Prefabs/property/";
constexpr float tabs_y = 200, first_tab_x = -185, tab_step = 80;
constexpr float row_step = -40, label_x = -90;
constexpr Color idle_tab{0.5f, 0.5f, 0.5f};

SceneObject* instantiate_part(const std::string& name, SceneObject& parent, Vec2 position = {}) {
    SceneObject* part = instantiate(template_folder + name, &parent);
    if (part) part->set_local_position({position, 0});
    return part;
}

// Null unless the right controller is connected and the focus manager has its pointer behaviour;
// open then falls back to the head.
SceneObject* left_hand() {
    const FocusDataManager* focus = FocusDataManager::get_instance();
    const bool connected = HeadsetRuntime::get_instance().is_connected(HeadsetRuntime::Controller::RightTouch);
    return connected && focus && focus->controller_behaviour ? focus->controller_behaviour->pointer_hand_left : nullptr;
}

/// The player lays a carried canvas on its side, as it lies along a hand. From the head that could not be seen, so
/// there it stands upright, just far enough ahead to fit the view, and as far to the side as the view allows.
void face_viewer(SceneObject& canvas, const SceneObject& head, const Camera& camera) {
    constexpr float share_of_view = 0.88f;
    const Vec2 half = canvas.rect()->size() * Vec2(canvas.world_scale()) / (2 * share_of_view);
    // The view must hold the canvas in both directions, so the height is turned into a width and
    // the larger one wins. A canvas of 0.88 by 0.88 gives halves of 0.5 and 0.5; at an aspect of 2
    // the half width is max(0.5, 1) = 1, and with a 90 degree field of view the distance is 1 / 2
    // / tan(45) = 0.5.
    const float half_width = std::max(half.x, half.y * camera.aspect());
    const float distance = half_width / camera.aspect() / std::tan(glm::radians(camera.field_of_view / 2));
    // Reads the old position, so it must come before set_position. In the same example the middle
    // may lie at most 1 - 0.5 = 0.5 to the side; a canvas that fills the width is held to 0.
    const float x = std::min(head.to_local(canvas.position()).x, half_width - half.x);
    canvas.set_local_rotation({});
    canvas.set_position(head.to_world({x, 0, distance}));
}

/// The edited record's field, or `T`'s default when it has no such one.
template <class T>
T field_of(const InstanceHolder& binding, const std::string& name) {
    const Value value = reflection_utils::get_value(*binding.instance.object(), name);
    return value.as<T>() ? *value.as<T>() : T{};
}

/// Nothing for what has no text of its own.
std::optional<std::string> describe(const InstanceHolder& binding) {
    // Needs a binding with a level and a record, which apply_default has checked.
    const PelloraBrandingLevel& level = *binding.branding_level;
    if (level.type == "vector") {
        // A vector is stored as three numbers: the key "position" reads position_x, position_y and
        // position_z, and shows as "(1.00, 2.50, 0.00)".
        const auto axis = [&](const char* name) { return format_fixed(field_of<float>(binding, level.key + name), 2); };
        return concat("(", axis("_x"), ", ", axis("_y"), ", ", axis("_z"), ")");
    }
    const Value value = reflection_utils::get_value(*binding.instance.object(), level.key);
    if (const auto* file = value.as<PelloraFile>()) return file->name;
    if (const auto* media = value.as<PelloraMedia>()) return media->label;
    if (value.is_none()) return std::nullopt;
    return value.to_text();
}

/// Shows the record's value in the row that `binding` is on.
void apply_default(const InstanceHolder& binding) {
    // Rows for removing and converting have no level, so they keep the look of their template.
    if (!binding.branding_level || !binding.instance.object()) return;
    // The value is read through the level's key and not through property_name, because
    // on_position_updated points the latter at a single axis.
    const PelloraBrandingLevel& level = *binding.branding_level;
    const SceneObject& row = binding.object();
    if (auto* slider = row.get<Slider>()) {
        level.update_ui(*slider);
        const Value value = reflection_utils::get_value(*binding.instance.object(), level.key);
        slider->set_value(static_cast<float>(value.number().value_or(0)), Notify::No);
    } else if (auto* toggle = row.get<Toggle>()) {
        toggle->set_on(field_of<bool>(binding, level.key), Notify::No);
    } else if (auto* swatch = row.get_in_children<RawImage>(Include::Inactive)) {
        swatch->color = field_of<Color>(binding, level.key);
    } else if (const auto text = describe(binding)) {
        // An empty optional leaves the template's text standing, where an empty string would blank
        // it.
        row.get_in_children<Text>(Include::Inactive)->text = *text;
    }
}

// The component found on the panel decides which value it gets. Panels for files, media and
// removal match no branch and start without one.
void give_start_value(const SceneObject& panel, const InstanceHolder& binding) {
    if (auto* keyboard = panel.get<canvas_text_manager>()) {
        keyboard->text = field_of<std::string>(binding, binding.property_name);
    } else if (auto* options = panel.get<canvas_option_manager>()) {
        options->value = field_of<std::string>(binding, binding.property_name);
        options->branding_level = binding.branding_level;
    } else if (auto* mixer = panel.get<canvas_color_manager>()) {
        mixer->color = field_of<Color>(binding, binding.property_name);
    } else if (auto* stepper = panel.get<PositionPanel>()) {
        for (auto& [name, value] : stepper->values) value = field_of<float>(binding, name);
    } else if (auto* converter = panel.get<canvas_convert_manager>()) {
        converter->from_class_name = converter->to_class_name = binding.class_name;
    }
}

// Null when the row has no binding or its binding no longer yields a record, so handlers can stop
// on one test.
InstanceHolder* binding_of(SceneObject& row) {
    auto* binding = row.get<InstanceHolder>();
    return binding && binding->instance.object() ? binding : nullptr;
}

void on_ui_bool(SceneObject& row) {
    const InstanceHolder* binding = binding_of(row);
    auto* toggle = row.get<Toggle>();
    if (!binding || !toggle) return;
    // The handler flips the toggle itself and then stores the state it reads back, so the row and
    // the record receive the same value.
    toggle->set_on(!toggle->is_on(), Notify::No);
    write_back::set_value_and_sync(*binding, toggle->is_on());
}

void on_ui_slider(SceneObject& row) {
    const Slider* slider = PropertyManager::slide_to_hit(row);
    if (slider && binding_of(row)) write_back::set_value_and_sync(*binding_of(row), slider->value());
}

}  // namespace

const std::vector<PropertyManager::RowKind>& PropertyManager::row_kinds() {
    // The constructor's handlers keep references to these elements, so the list must stay static
    // and unchanged once built.
    static const std::vector<RowKind> kinds{
        {"bool", "on_property_toggle"},
        {"slider", "on_property_slider", "", -50},
        {"text", "on_property_text", "text"},
        {"textarea", "on_property_text", "text"},
        {"option", "on_property_option", "option"},
        {"color", "on_property_color", "color"},
        {"file", "on_property_file", "file"},
        {"media", "on_property_media", "media"},
        {"position_2d", "on_property_position", "position"},
        {"vector", "on_property_position_3d", "position_3d"},
        // Every marker has these, without a level.
        {"", "on_property_remove", "remove"},
        {"", "on_property_convert", "convert"},
    };
    return kinds;
}

PropertyManager::PropertyManager() {
    const auto close_panel = [this] { hide_modal(); };
    for (const RowKind& kind : row_kinds()) {
        if (kind.panel.empty()) continue;
        // The types text and textarea register the same event and panel, so a second call for one
        // press must do no harm: open_panel stops when a panel is open, and hide_modal when there
        // is none to close.
        on_event(*this, kind.event, [this, &kind](SceneObject& row) { open_panel(kind, row); });
        on_event(*this, concat("on_", kind.panel, "_manager_close"), close_panel);
    }
    on_event(*this, "on_hide_modal", close_panel);
    on_event(*this, "on_property_toggle", on_ui_bool);
    on_event(*this, "on_property_slider", on_ui_slider);
    on_event(*this, "on_property_group", [this](SceneObject& tab) { show_group(tab); });
    on_event(*this, "on_property_close", [this] { destroy(); });
}

void PropertyManager::open(InstanceHolder* holder, const std::string& mode) {
    // Comes first, so a call that finds no record or carrier still closes the sheet that was open.
    destroy();
    if (!pellora_cinema::active) return;
    Object* record = holder ? holder->instance.object() : nullptr;
    if (!holder && mode == "edit") record = PelloraMedia::active_media;
    SceneObject* carrier = left_hand() ? left_hand() : pellora_cinema::active->head_object.get();
    if (!record || !carrier) return;

    placeholder_ = &carrier->add_child("placeholder");
    // Depth is scaled by 0.015, ten times the 0.0015 of width and height; add_canvas takes that
    // factor out again.
    placeholder_->set_local_scale({0.0015f, 0.0015f, 0.015f});
    placeholder_->set_local_position({0.25f, 0, 0});
    const InstanceHolder& target = InstanceHolderExtension::SetInstance(*placeholder_, record, record->type().name());

    canvas_object_ = add_canvas("canvas_property");
    if (!canvas_object_) return;
    for (const auto* group : PelloraBrandingGroupLevel::get_group_list(target.class_name)) {
        add_group(*group, *canvas_object_->get<canvas_base>()->canvas_root);
    }
    add_rows(target);
    // Until a tab is chosen the rows of all groups lie over each other, as they share the same
    // positions.
    if (!group_tabs_.empty()) show_group(*group_tabs_.front());
}

// May be called with nothing open. The tabs must be forgotten too, because add_group counts them
// to place the next one and open shows the first.
void PropertyManager::destroy() {
    if (placeholder_) placeholder_->destroy();
    placeholder_ = canvas_object_ = panel_ = nullptr;
    active_holder_ = nullptr;
    groups_.clear();
    group_tabs_.clear();
}

SceneObject* PropertyManager::add_canvas(const std::string& name) {
    pellora_cinema* cinema = pellora_cinema::active;
    SceneObject* canvas = cinema && placeholder_ ? cinema->add_canvas(name, true, 0, 0, 0, placeholder_) : nullptr;
    if (!canvas) return nullptr;
    // The carrier stretches depth tenfold, which would lift the controls' colliders off the canvas.
    canvas->set_local_scale(canvas->local_scale() * Vec3(1, 1, 0.1f));
    // Only a canvas carried by the head is turned to the viewer; on the hand it keeps the pose
    // that the player gave it.
    if (Camera::main() && placeholder_->parent() == cinema->head_object) {
        face_viewer(*canvas, *cinema->head_object, *Camera::main());
    }
    return canvas;
}

void PropertyManager::add_group(const PelloraBrandingGroupLevel& group, SceneObject& sheet) {
    // The third tab stands at -185 + 80 * 2 = -25.
    const float x = first_tab_x + tab_step * static_cast<float>(group_tabs_.size());
    SceneObject* tab = instantiate_part("on_property_group", sheet, {x, tabs_y});
    SceneObject* root = instantiate_part("property_group_root", sheet);
    // A group that lacks either part is not recorded, and add_row then skips its rows.
    if (!tab || !root) return;

    // The tab and the root share this one item: show_group reads the name from the tab, and
    // add_row counts through the root.
    const auto item = std::make_shared<TabItem>();
    item->name = group.group_id;
    InstanceHolderExtension::SetInstance(*tab, item);
    InstanceHolderExtension::SetInstance(*root, item);
    uGUIExtension::set_texts(*tab, group.label);
    group_tabs_.emplace_back(tab);
    groups_[group.group_id] = root;
}

// Expects a tab bound by add_group; anything without a TabItem leaves the sheet as it is.
void PropertyManager::show_group(SceneObject& tab) {
    const auto* item = InstanceHolderExtension::GetInstance<TabItem>(tab);
    if (!item) return;
    for (SceneObject* other : group_tabs_) {
        if (other) other->get_in_children<Text>(Include::Inactive)->color = other == &tab ? Color::white : idle_tab;
    }
    for (const auto& [id, root] : groups_) uGUIExtension::show(root, id == item->name);
}

void PropertyManager::add_rows(const InstanceHolder& target) {
    for (const RowKind& kind : row_kinds()) {
        // Scenes get neither of these rows. They are added before the levels, so they head the
        // group "basic", and are dropped when the class has no such group.
        if (kind.type.empty() && !target.instance.as<PelloraMedia>()) add_row(kind, target, nullptr, "basic");
    }

    // Sorts a copy, which leaves the order in DataManager alone. Levels of equal order keep their
    // sequence.
    auto levels = DataManager::get_instance().branding_levels;
    std::ranges::stable_sort(levels, {}, &PelloraBrandingLevel::order);
    for (const auto& level : levels) {
        // An empty type must be skipped here, or the search below would match the row for
        // removing, whose type is empty as well.
        if (!level->need_ui(target.class_name) || level->type.empty()) continue;
        if (level->type == "vector" && level->key != "position") continue;
        const auto* group = PelloraBrandingGroupLevel::get_group_level_from_branding_level(*level);
        const auto kind = std::ranges::find(row_kinds(), level->type, &RowKind::type);
        if (group && kind != row_kinds().end()) add_row(*kind, target, level.get(), group->group_id);
    }
}

void PropertyManager::add_row(const RowKind& kind, const InstanceHolder& target, PelloraBrandingLevel* level,
                              const std::string& group) {
    // Must precede the lookup, since operator[] would insert an empty handle for an unknown group.
    if (!groups_.contains(group)) return;
    SceneObject& root = *groups_[group];
    const float y =
        tabs_y + row_step * static_cast<float>(++InstanceHolderExtension::GetInstance<TabItem>(root)->count);
    SceneObject* row = instantiate_part(kind.event, root, {kind.x, y});
    if (!row) return;

    row->get_or_add<PropertyManagerInstance>();
    apply_default(InstanceHolderExtension::SetInstanceProperty(*row, target.instance, target.class_name,
                                                               level ? level->key : "", level));
    if (!level) return;
    if (SceneObject* label = instantiate_part("on_property_label", root, {label_x, y}))
        uGUIExtension::set_texts(*label, level->name);
}

void PropertyManager::open_panel(const RowKind& kind, SceneObject& row) {
    InstanceHolder* binding = binding_of(row);
    // Only one panel can be open at a time, because active_holder_ remembers a single row.
    if (!binding || !canvas_object_ || panel_) return;
    panel_ = add_canvas(concat("canvas_", kind.panel, "_manager"));
    if (!panel_) return;
    active_holder_ = binding;
    give_start_value(*panel_, *binding);
    // The sheet is hidden, not destroyed, so the row's binding lives on for the result. Each
    // canvas needs a parent of its own, or this would hide the new panel too.
    canvas_object_->parent()->set_active(false);
}

void PropertyManager::hide_modal() {
    // Clears panel_ before destroying, so a repeated call finds nothing to destroy. The active
    // holder stays set, since the result handlers write through it after closing the panel.
    if (SceneObject* panel = std::exchange(panel_, nullptr)) panel->parent()->destroy();
    if (canvas_object_) canvas_object_->parent()->set_active(true);
}

float PropertyManager::get_weight_from_slider(const SceneObject& go, float max_distance) {
    const auto* binding = go.get<InstanceHolder>();
    // The division is unchecked, so max_distance must not be 0.
    return binding ? glm::distance(binding->hit_position, go.position()) / max_distance : 0;
}

Slider* PropertyManager::slide_to_hit(SceneObject& pressed) {
    auto* slider = pressed.get<Slider>();
    if (!slider || !pressed.get<InstanceHolder>()) return nullptr;
    const float weight = get_weight_from_slider(pressed, slider_length);
    // A hit 0.05 from the slider's position gives 0.05 / 0.2 = 0.25, which on a range from 0 to 8
    // sets 2.
    slider->set_value(std::lerp(slider->min_value, slider->max_value, weight), Notify::No);
    return slider;
}

void PropertyManager::write_result(const Value& value) {
    if (!active_holder_) return;
    write_back::set_value_and_sync(*active_holder_, value);
    // Reads the record again instead of showing the value passed in, so a value that the field
    // refused does not appear in the row.
    apply_default(*active_holder_);
}

void PropertyManager::on_text_updated(const std::string& text) {
    hide_modal();
    write_result(text);
}

void PropertyManager::on_file_selected(PelloraFile& file) {
    hide_modal();
    // The row must refer to the project's own record of the file, which is added first if the
    // project has none.
    if (active_holder_) write_result(&write_back::add_to_project(file));
}

void PropertyManager::on_media_selected(PelloraMedia& media) {
    hide_modal();
    write_result(&media);
}

void PropertyManager::on_position_updated(const std::string& property_name, float value) {
    // Redirects the binding to the axis that was stepped, such as position_x. The panel stays
    // open, so further steps may name other axes.
    if (active_holder_) active_holder_->property_name = property_name;
    write_result(value);
}

void PropertyManager::tell(const std::string& problem) {
    log::warning(problem);
    const auto* screen = canvas_object_ ? canvas_object_->get<canvas_property>() : nullptr;
    if (!screen || !screen->notice) return;
    screen->notice->set_active(true);
    uGUIExtension::set_texts(*screen->notice, problem);
}

void PropertyManager::on_remove_confirmed() {
    if (auto* record = active_holder_ ? active_holder_->instance.as<PelloraBase>() : nullptr)
        write_back::set_remove(*record);
    // Comes last, because it forgets the active holder through which the record was found.
    destroy();
}

void PropertyManager::on_convert_confirmed(const std::string& to_class_name) {
    auto* record = active_holder_ ? active_holder_->instance.as<PelloraBase>() : nullptr;
    // Must come before open, which destroys the panel and the binding. The conversion waits for
    // the console, so the original is still there while the sheet moves on to the active scene.
    if (record) write_back::set_convert(*record, to_class_name);
    open(nullptr, "edit");
}

}  // namespace pellora
