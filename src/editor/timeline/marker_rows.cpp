/*
 * Fills the timeline's rows from a marker and writes the author's changes back into it. A window
 * row shows start and length on its sliders, while the marker keeps start and end, so fit_to_scene
 * and write_window convert in opposite directions. A property row picks one control by the level's
 * type, fills it without notifying and only then listens, so that showing a value does not count
 * as an edit. Changes go to the console through the timeline's store_edit.
 */
#include "editor/timeline/marker_rows.h"

#include "editor/sheet/write_back.h"
#include "editor/timeline/canvas_timeline_control.h"
#include "engine/ui/controls.h"
#include "engine/video/video_player.h"
#include "model/files/file.h"
#include "model/levels/branding_level.h"
#include "player/cinema/cinema.h"
#include "player/markers/hotspot.h"
#include "player/scene/media.h"

namespace pellora {
namespace {

/// In milliseconds.
float scene_length() {
    constexpr float unknown_length = 10'000;
    const PelloraMedia* scene = PelloraMedia::active_media;
    // The file gives its duration in seconds, so 12.5 becomes 12,500; the other sources are used
    // as they are.
    if (scene && scene->file && scene->file->duration > 0) return scene->file->duration * 1000;
    // A bundle need not say how long its video is; the player knows once it has opened it.
    const VideoPlayer* video = pellora_cinema::active ? pellora_cinema::active->active_media_player.get() : nullptr;
    if (video && video->duration() > 0) return video->duration();
    // Never zero, so the sliders always get a usable range.
    return scene && scene->timeout_duration > 0 ? scene->timeout_duration : unknown_length;
}

}  // namespace

void marker_control_item::start() {
    if (!marker) return;
    fit_to_scene();
    // Both sliders share one handler, as a change of either gives a new window.
    for (Slider* slider : {marker_control_slider_start.get(), marker_control_slider_end.get()}) {
        slider->on_value_changed.add([this](float) { write_window(); });
    }
    marker_control_button_edit->on_click.add([this] {
        if (marker && timeline_control) timeline_control->on_property_edit(*marker);
    });
}

// The slider's maximum serves as the memory of the length last used, so the row is fitted again
// only when that length changes.
void marker_control_item::update() {
    // The list is made before the video has opened, which may only then tell its length.
    if (marker && scene_length() != marker_control_slider_start->max_value) fit_to_scene();
}

void marker_control_item::fit_to_scene() {
    const float length = scene_length(), start = marker->use_show_start ? marker->show_start : 0;
    for (Slider* slider : {marker_control_slider_start.get(), marker_control_slider_end.get()}) {
        slider->max_value = length;
    }
    marker_control_slider_start->set_value(start, Notify::No);
    // A window from 2000 to 5000 sets the sliders to 2000 and 3000. Without an end of its own the
    // marker gets the scene's full length here.
    marker_control_slider_end->set_value(marker->use_show_end ? marker->show_end - start : length, Notify::No);
    show_window();
}

void marker_control_item::show_window() {
    const float start = marker_control_slider_start->value(), end = start + marker_control_slider_end->value();
    window_text->text = concat(format_fixed(start / 1000, 1), " – ", format_fixed(end / 1000, 1), " s");
}

void marker_control_item::write_window() {
    if (!marker) return;
    show_window();
    // The first drag gives a marker all four limits, even if it had none, and makes its show and
    // play windows the same.
    marker->use_show_start = marker->use_play_start = marker->use_show_end = marker->use_play_end = true;
    marker->show_start = marker->play_start = marker_control_slider_start->value();
    // The length is kept when the start moves: with a length of 3000, a start moved from 2000 to
    // 4000 moves the end from 5000 to 7000.
    marker->show_end = marker->play_end = marker->show_start + marker_control_slider_end->value();

    auto* hotspot = dynamic_cast<PelloraHotspot*>(marker.get());
    // A marker of another class keeps the new window but is not sent to the console.
    if (!hotspot) return;
    hotspot->hide_close_button = true;
    timeline_control->store_edit(*hotspot);
}

void marker_property_item::init_ui() {
    // All controls are switched off first and the matching init method switches on its own. A type
    // not listed below leaves just the label.
    for (SceneObject* control :
         {&ui_input_field->object(), &ui_slider->object(), &ui_bool->object(), &ui_dropdown->object()}) {
        control->set_active(false);
    }
    const std::string& kind = branding_level->type;
    const Value value = marker->get_value(branding_level->key);
    if (kind == "text" || kind == "textarea") init_text(value);
    if (kind == "bool") init_bool(value);
    if (kind == "slider") init_slider(value);
    if (kind == "option") init_option(value);
    if (kind == "color") init_color(value);
    ui_label->text = branding_level->name;
}

void marker_property_item::init_text(const Value& value) {
    ui_input_field->object().set_active(true);
    // A value that is not a string shows as empty text, and the marker keeps it until the author
    // types.
    ui_input_field->set_text(value.as<std::string>() ? *value.as<std::string>() : "", Notify::No);
    ui_input_field->on_value_changed.add([this](const std::string& text) { write(text); });
}

void marker_property_item::init_bool(const Value& value) {
    ui_bool->object().set_active(true);
    ui_bool->set_on(value.as<bool>() && *value.as<bool>(), Notify::No);
    ui_bool->on_value_changed.add([this](bool on) { write(on); });
}

void marker_property_item::init_slider(const Value& value) {
    ui_slider->object().set_active(true);
    // The level sets up the slider before the value is put in.
    branding_level->update_ui(*ui_slider);
    ui_slider->set_value(static_cast<float>(value.number().value_or(0)), Notify::No);
    ui_slider->on_value_changed.add([this, whole = branding_level->element == "int"](float number) {
        // Fractions are cut off, not rounded: 3.7 is written as 3.
        write(whole ? Value(static_cast<int>(number)) : Value(number));
    });
}

void marker_property_item::init_option(const Value& value) {
    ui_dropdown->object().set_active(true);
    branding_level->update_ui(*ui_dropdown);
    ui_dropdown->set_value(value.as<int>() ? *value.as<int>() : 0, Notify::No);
    ui_dropdown->on_value_changed.add([this](int index) { write(index); });
}

void marker_property_item::init_color(const Value& value) {
    ui_dropdown->object().set_active(true);
    PelloraBrandingLevel::update_ui_color(*ui_dropdown);
    const int preset = value.as<Color>() ? PelloraBrandingLevel::convert_color_to_preset(*value.as<Color>()) : 0;
    // A negative preset has no entry, so the first one is shown; the marker's color changes only
    // when an entry is picked.
    ui_dropdown->set_value(std::max(preset, 0), Notify::No);
    ui_dropdown->on_value_changed.add(
        [this](int index) { write(PelloraBrandingLevel::convert_preset_to_color(index)); });
}

void marker_property_item::write(const Value& value) {
    if (!marker || !branding_level) return;
    marker->set_value(branding_level->key, value);
    timeline_control->store_edit(*marker);
    // Drawn at once, without waiting for the console; if storing fails, store_edit's callback
    // draws the marker again.
    write_back::redraw(*marker);
}

}  // namespace pellora
