#pragma once

#include <map>

#include "core/prelude.h"

namespace pellora {

class InstanceHolder;
class PelloraBrandingGroupLevel;
class PelloraBrandingLevel;
class PelloraFile;
class PelloraMedia;

/// Marks what belongs to the property sheet or one of its panels: picking it presses it.
class PropertyManagerInstance : public Component {};

/// The editor's property sheet for one scene or marker. Its tabs and rows are the branding levels that apply to the
/// record's class; a row edits the field that its level's key names, in place or through a panel. Every change is
/// stored and sent to the console at once.
class PropertyManager : public Object {
public:
    /// The length of a slider, in the world.
    static constexpr float slider_length = 0.2f;

    static PropertyManager& get_instance() { return singleton<PropertyManager>(); }
    PropertyManager();

    /// Over the holder's record; without a holder, in the mode "edit", over the active scene. Needs the player screen.
    void open(InstanceHolder* holder, const std::string& mode);
    void destroy();
    bool is_opening() const { return canvas_object_; }
    /// Closes the open panel, and brings the sheet back.
    void hide_modal();

    /// How far from its middle `go` was hit, as its binding says, in lengths of `max_distance`; 0 without a binding.
    static float get_weight_from_slider(const SceneObject& go, float max_distance);
    /// Moves the slider on `pressed` to where its binding says that it was hit; null when it has no slider or binding.
    static Slider* slide_to_hit(SceneObject& pressed);

    // The results of the panels, for the row that opened them. The first four close their panel.
    void on_text_updated(const std::string& text);
    void on_option_updated(const std::string& value) { on_text_updated(value); }
    void on_file_selected(PelloraFile& file);
    void on_media_selected(PelloraMedia& media);
    void on_color_updated(Color color) { write_result(color); }
    void on_position_updated(const std::string& property_name, float value);
    void on_remove_confirmed();
    void on_convert_confirmed(const std::string& to_class_name);

    /// Logs a problem with a change, and shows it on the sheet while that is open.
    void tell(const std::string& problem);

private:
    struct RowKind;
    struct TabItem;
    static const std::vector<RowKind>& row_kinds();

    SceneObject* add_canvas(const std::string& name);
    void add_group(const PelloraBrandingGroupLevel& group, SceneObject& sheet);
    void show_group(SceneObject& tab);
    void add_rows(const InstanceHolder& target);
    void add_row(const RowKind& kind, const InstanceHolder& target, PelloraBrandingLevel* level,
                 const std::string& group);

    void open_panel(const RowKind& kind, SceneObject& row);
    void write_result(const Value& value);

    /// The carrier of the sheet and its panels, on the head or the left hand.
    Handle<SceneObject> placeholder_;
    Handle<SceneObject> canvas_object_, panel_;
    /// By group id, the parents of the rows.
    std::map<std::string, Handle<SceneObject>> groups_;
    std::vector<Handle<SceneObject>> group_tabs_;
    /// Of the row whose panel is open.
    Handle<InstanceHolder> active_holder_;
};

}  // namespace pellora
