// The timeline: a transport bar along the bottom, the marker list above it, and property rows at the right.

#include "content/kit/kit.h"
#include "core/events/event_manager.h"
#include "editor/notice.h"
#include "editor/timeline/audio_visualizer.h"
#include "editor/timeline/canvas_timeline_control.h"
#include "editor/timeline/marker_rows.h"
#include "engine/scene/template.h"

namespace pellora {
namespace {

using namespace kit;

// Builds the timeline screen, the editor's notice, and the two kinds of row that go into the
// timeline's lists. `build_timeline` adds one control to the root and passes it to three builders;
// each hangs its panel below that object and stores pointers to the parts in the control's fields.
// The lists are built empty, each with a note beside it for when it has no rows. The panels are
// stacked from the bottom edge by the measures below, so a change to one of these moves everything
// above it. Column fractions are shared between the marker list's headings and its rows and must
// change together.
constexpr float edge = 10, bar_height = 56, list_height = 122;
// The bar's upper edge is at 10 + 56 = 66, and a gap of 6 puts the next panels at 72.
constexpr float above_bar = edge + bar_height + 6;

/// As high as a row's control, between two fractions of the row's width.
Place span(float from, float to, float margin = 8) {
    // The width is relative to the anchors, so the margins are taken off as a negative size. In a
    // row 400 wide, `span(0.12f, 0.46f, 14)` covers 136 units and leaves 136 - 28 = 108 for the
    // control.
    return {{from, 0.5f}, {to, 0.5f}, anchor::centre, {}, {-2 * margin, 30}};
}

Text& row_text(SceneObject& row, std::string name, const Place& where, TextStyle style = TextStyle::Body) {
    return label(row, std::move(name), "", where, style, TextAnchor::MiddleLeft);
}

/// Returns the content, which is as wide as the view less its scroll bar.
SceneObject& row_list(SceneObject& parent, const Place& where) {
    RectTransform& content = *scroll_view(parent, "scroll_view", where).content;
    // Anchored to both upper corners, the content follows the view's width, while its height, 0
    // here, does not depend on the view.
    content.anchor_min = anchor::top_left;
    content.anchor_max = anchor::top_right;
    content.size_delta = {-12, 0};
    return content.object();
}

void build_transport(canvas_timeline_control& screen) {
    SceneObject& bar = panel(screen.object(), "transport", bottom_band(edge, bar_height, edge)).object();
    // Play and pause share this place, so only one of them should be active at a time.
    const Place first = at(anchor::left, {8, 0}, {40, 40});
    screen.on_player_control_play_gameobject =
        &icon_button(bar, "on_player_control_play", "play_arrow", first, ButtonStyle::Primary).object();
    screen.on_player_control_pause_gameobject =
        &icon_button(bar, "on_player_control_pause", "pause", first, ButtonStyle::Primary).object();
    screen.time_text = &label(bar, "time_text", "", at(anchor::left, {54, 0}, {110, 30}));

    // The left margin clears the time, which ends at 54 + 110 = 164. The right one clears the
    // buttons, which reach 8 + 142 + 134 = 284 units in from the bar's end.
    Slider& position = slider(bar, "player_control_slider", inset(178, 12, 306, 12));
    // The slider's own event holds this listener, so the reference to the slider lasts as long as
    // it is needed. The event has a fixed name, which is not the object's.
    position.on_value_changed.add([&position](float) {
        EventManager::get_instance().execute("on_player_control_slider_value_change", &position.object());
    });
    screen.player_control_slider = &position;

    // `from_right` is counted from 8 units inside the bar's right end. `slot(0, 134)` covers 8 to
    // 142 from that end and `slot(142, 134)` covers 150 to 284, which leaves a gap of 8 between
    // them.
    const auto slot = [](float from_right, float width) {
        return at(anchor::right, {-8 - from_right, 0}, {width, 40});
    };
    screen.on_timeline_text_add_gameobject =
        &button(bar, "on_timeline_text_add", "Add text", slot(142, 134), ButtonStyle::Secondary, "title").object();
    screen.on_timeline_audio_add_gameobject =
        &button(bar, "on_timeline_audio_add", "Add voice", slot(0, 134), ButtonStyle::Secondary, "mic").object();
    // As wide as both "add" buttons with their gap, 134 + 8 + 134 = 276, and in their place. It is
    // meant to be shown instead of them, not beside them.
    screen.on_timeline_audio_complete_gameobject =
        &button(bar, "on_timeline_audio_complete", "Stop recording", slot(0, 276), ButtonStyle::Danger, "stop")
             .object();

    // Takes the same slot once more, so this group, the stop button and the two "add" buttons
    // exclude each other.
    SceneObject& busy = group(bar, "on_timeline_audio_sync", slot(0, 276));
    spinner(busy, "spinner", at({-56, 0}, {24, 24}));
    label(busy, "Text", "Storing…", at({20, 0}, {110, 30}));
    screen.on_timeline_audio_sync_gameobject = &busy;
}

/// What stands in a list while it has nothing to show.
SceneObject& empty_note(SceneObject& view, std::string name, std::string text, const Place& where,
                        TextAnchor alignment) {
    // The caller gets the object, not the text, so that the whole note can be switched on and off.
    Text& note = label(view, std::move(name), std::move(text), where, TextStyle::Body, alignment);
    note.color = theme::text_muted;
    return note.object();
}

void build_marker_list(canvas_timeline_control& screen) {
    // The 24 units added to the list's height make room for the headings. They end 4 + 22 = 26
    // below the panel's top, just where the list begins.
    SceneObject& view =
        panel(screen.object(), "marker_scroll_view", bottom_band(above_bar, list_height + 24, edge)).object();
    // The shift of -6 and the width of -28 leave 8 units at the left and 20 at the right. These
    // are the list's margin of 8 and, at the right, its scroll bar's 12 as well, so the headings
    // line up with the columns of the rows.
    SceneObject& headings =
        group(view, "headings", {anchor::top_left, anchor::top_right, anchor::top, {-6, -4}, {-28, 22}});
    // The fractions and margins are those of `build_marker_row`. The columns after 0.8 have no
    // heading.
    row_text(headings, "marker", span(0, 0.12f), TextStyle::Caption).text = "Marker";
    row_text(headings, "start", span(0.12f, 0.46f, 14), TextStyle::Caption).text = "Start";
    row_text(headings, "length", span(0.46f, 0.8f, 14), TextStyle::Caption).text = "Length";
    screen.marker_scroll_view = &view;
    screen.marker_scroll_content = &row_list(view, inset(8, 26, 8, 8));
    screen.marker_list_empty = &empty_note(view, "marker_list_empty", "This scene has no markers yet.",
                                           inset(8, 26, 8, 8), TextAnchor::MiddleCenter);

    // Stands on the same line above the bar as the marker list and would overlap it if both were
    // shown.
    SceneObject& levels = panel(screen.object(), "audio_visualizer", bottom_band(above_bar, 96, edge)).object();
    levels.add<Clip>();
    SceneObject& bars = group(levels, "bars");
    // The bars are drawn 15 percent wider than the panel, and the `Clip` on the panel cuts off
    // what stands out at the sides.
    bars.set_local_scale({1.15f, 0.1f, 1});
    screen.audio_visualizer_gameobject = &levels;
    screen.audio_visualizer_instance = &bars.add<audio_visualizer>();
}

// The view has the same lower edge as the marker list but is 384 high, so while it is open it
// covers the list's right end.
void build_property_view(canvas_timeline_control& screen) {
    SceneObject& view =
        panel(screen.object(), "marker_property_view", at(anchor::bottom_right, {-edge, above_bar}, {380, 384}))
            .object();
    label(view, "title", "Properties", top_band(8, 36, 16), TextStyle::Heading, TextAnchor::MiddleLeft);
    icon_button(view, "on_marker_property_view_close", "close", at(anchor::top_right, {-10, -10}, {32, 32}));
    screen.marker_property_view = &view;
    // The top 50 units are left to the title and the close button, which ends at 10 + 32 = 42. The
    // scroll bar may go right up to the panel's edge.
    screen.marker_property_content = &row_list(view, inset(8, 50, 0, 8));
    screen.marker_property_empty =
        &empty_note(view, "marker_property_empty", "This kind of marker has nothing to set here.", inset(16, 50, 16, 8),
                    TextAnchor::UpperLeft);
}

void build_timeline(SceneObject& root) {
    auto& screen = root.add<canvas_timeline_control>();
    canvas(root).sorting_order = 10;
    build_transport(screen);
    build_marker_list(screen);
    build_property_view(screen);
    // The upper edge of the marker list and a margin: 72 + 122 + 24 + 10 = 228 units from the
    // bottom of the screen. It must follow any change to the height of that panel.
    screen.occupied_height = above_bar + list_height + 24 + edge;

    screen.notice =
        &shape(root, "notice", at(anchor::top, {0, -edge}, {720, 56}), theme::danger, theme::control_radius).object();
    label(*screen.notice, "Text", "", inset(16, 4, 16, 4));
    // The notice is hidden from the start, and the control keeps the pointer by which it can be
    // shown.
    screen.notice->set_active(false);
}

void build_marker_row(SceneObject& root) {
    place(root, fill());
    auto& row = root.add<marker_control_item>();
    row.marker_text = &row_text(root, "marker_text", span(0, 0.12f));
    // Half of a slider's knob stands beyond its track, 9 units at either end. The margin of 14
    // keeps the knobs of neighbouring sliders apart.
    row.marker_control_slider_start = &slider(root, "marker_control_slider_start", span(0.12f, 0.46f, 14));
    row.marker_control_slider_end = &slider(root, "marker_control_slider_end", span(0.46f, 0.8f, 14));
    row.window_text = &row_text(root, "window_text", span(0.8f, 0.95f));
    row.marker_control_button_edit =
        &icon_button(root, "marker_control_button_edit", "edit", at(anchor::right, {-4, 0}, {30, 30}));
}

// One row serves several kinds of value: the input field, slider, toggle and dropdown are all made
// in the same part of it, and the row keeps a pointer to each. Only the one that fits the value
// should stay visible.
void build_property_row(SceneObject& root) {
    place(root, fill());
    auto& row = root.add<marker_property_item>();
    const Place control = span(0.32f, 1, 2);
    row.ui_label = &row_text(root, "ui_label", span(0, 0.32f));
    row.ui_label->color = theme::text_muted;
    row.ui_input_field = &input_field(root, "ui_input_field", "", control);
    // A wider margin than the other controls have, so that the knob stays inside the row at both
    // ends.
    row.ui_slider = &slider(root, "ui_slider", span(0.32f, 1, 12));
    row.ui_bool = &toggle(root, "ui_bool", "", control);
    row.ui_dropdown = &dropdown(root, "ui_dropdown", {}, control);
}

void build_editor_notice(SceneObject& root) {
    auto& screen = root.add<canvas_editor_notice>();
    // Above the timeline's 10: both notices have the same place and size, and this one is drawn
    // over the other.
    canvas(root).sorting_order = 20;
    screen.notice =
        &shape(root, "notice", at(anchor::top, {0, -edge}, {720, 56}), theme::danger, theme::control_radius).object();
    label(*screen.notice, "Text", "", inset(16, 4, 16, 4));
}

}  // namespace

DEFINE_TEMPLATE("Prefabs/canvas/canvas_timeline_control", build_timeline);
DEFINE_TEMPLATE("Prefabs/canvas/canvas_editor_notice", build_editor_notice);
DEFINE_TEMPLATE("Prefabs/canvas_element/marker_control_item", build_marker_row);
DEFINE_TEMPLATE("Prefabs/canvas_element/marker_property_item", build_property_row);

}  // namespace pellora
