#pragma once

#include "core/prelude.h"

// The rows of the timeline's two lists. Each change is written into the marker and sent to the console at once.
namespace pellora {

class PelloraBase3d;
class PelloraBrandingLevel;
class canvas_timeline_control;

/// A marker's time window, as its start and its length.
class marker_control_item final : public Component {
public:
    Handle<PelloraBase3d> marker;
    Handle<canvas_timeline_control> timeline_control;
    Handle<Text> marker_text;
    Handle<Slider> marker_control_slider_start, marker_control_slider_end;
    Handle<Button> marker_control_button_edit;
    /// Shows the window in seconds.
    Handle<Text> window_text;

    /// Gives the sliders the scene's length and the marker's window.
    void fit_to_scene();

protected:
    void start() override;
    void update() override;

private:
    void show_window();
    void write_window();
};

/// One field of a marker, in the control that the level's `type` asks for.
class marker_property_item final : public Component {
public:
    Handle<PelloraBase3d> marker;
    Handle<PelloraBrandingLevel> branding_level;
    Handle<canvas_timeline_control> timeline_control;
    Handle<Text> ui_label;
    Handle<InputField> ui_input_field;
    Handle<Slider> ui_slider;
    Handle<Toggle> ui_bool;
    Handle<Dropdown> ui_dropdown;

    /// Once, after the first three fields have been set.
    void init_ui();

private:
    void init_text(const Value& value);
    void init_bool(const Value& value);
    void init_slider(const Value& value);
    void init_option(const Value& value);
    void init_color(const Value& value);
    void write(const Value& value);
};

}  // namespace pellora
