// The kit's controls: their looks, and their wiring to gaze, named events and bound members.

#include "content/kit/kit.h"
#include "engine/physics/collider.h"
#include "input/focus/focus_button_behaviour.h"
#include "input/ui_event_listener.h"
#include "input/ui_sync_listener.h"

namespace pellora::kit {
namespace {

// Builds the kit's controls, each on a single object. `build` puts the plate, the control, the
// tints, the listeners, the focus button and the `Wiring` there; the function for each kind then
// adds its parts and connects two directions. `operate` is what a press of the focus button does
// to the control, and the control's own event reports the change to the listeners. A gaze thus
// goes through `operate` into the same event that any other use of the control raises, and the
// reporting is written once for both.
constexpr Color hover_tint = Color::hex(0x9fd8ff, 0.17f), gaze_tint = theme::accent_bright.with_alpha(0.4f);
constexpr float padding = 14, icon_size = 22, icon_gap = 7;

/// Joins a control to the focus button and the event listeners on its object.
class Wiring final : public Component {
public:
    /// Runs when the focus button fires, with the point that was hit.
    std::function<void(Vec3)> operate;
    // Set by `build` before the first update, which uses it without a check.
    Handle<Image> gaze_fill;

    /// To be called when the control has been used.
    void report_use() {
        // The bound member is brought up to date first, so that whoever handles the click already
        // finds the new value there. Both listeners must be on the object; `build` adds them.
        object().get<UISyncListener>()->on_sync_from_ui();
        // A focus button raises an "on_" name by itself.
        if (!operating_ || !object().name.starts_with("on_")) object().get<UIEventListener>()->on_click();
    }

    // The flag tells `report_use`, which runs inside `operate`, where the use came from. When a
    // gaze presses a button named "on_close", the focus button raises that name and the listener's
    // click is left out; a mouse press leaves the flag false and the listener is called. With a
    // name such as "ui_bool" the listener is called both times.
    void fire(Vec3 point) {
        operating_ = true;
        operate(point);
        operating_ = false;
    }

private:
    void late_update() override {
        // Until the focus button has both its focus data and a collider there is nothing to keep
        // in step.
        auto* button = object().get<FocusButtonBehaviour>();
        const FocusData* focus = button ? button->focus() : nullptr;
        auto* collider = object().get<BoxCollider>();
        if (!focus || !collider) return;

        const Control& control = *object().get<Control>();
        // The rect's origin is its pivot, which need not be the middle. With the pivot at the left
        // end of a control 100 wide, the collider has to be centred at x = 50 to cover it.
        collider->center = {object().rect()->area().centre(), 0};
        // Clipping hides only the picture. A control scrolled out of its list would still catch
        // the gaze if its collider stayed on.
        collider->set_enabled(control.interactable && !is_scrolled_away());
        // The fill grows while the gaze rests on the control and goes back to nothing once the
        // press is due or the gaze leaves.
        gaze_fill->fill_amount = focus->is_active() && !focus->is_filled() ? focus->current_filling() : 0;
        if (std::exchange(focused_, focus->is_active()) == focused_) return;
        focused_ ? pointer::send_enter(object()) : pointer::send_exit(object());
    }

    // Looks for the nearest `Clip` above the object, not on it, and tests only the control's
    // middle: one that is cut by the edge still counts as visible while its middle is inside.
    // Without a `Clip`, nothing is scrolled away.
    bool is_scrolled_away() const {
        const Clip* clip = object().parent() ? object().parent()->get_in_parents<Clip>() : nullptr;
        if (!clip || !clip->object().rect()) return false;
        const Vec3 middle = object().to_world({object().rect()->area().centre(), 0});
        return !clip->object().rect()->area().contains(clip->object().to_local(middle));
    }

    bool operating_ = false, focused_ = false;
};

/// Keeps a button's icon beside its centred caption, whatever that says.
struct BeforeCaption final : Layout {
    // Must be set right after the layout is added, since `apply` uses it without a check.
    Handle<Text> caption;

    void apply() override {
        // A caption longer than its box counts only as wide as the box. For one 80 wide the icon
        // is centred at -43.5 and ends at -32.5; the caption, whose box is shifted by 14.5, begins
        // at -25.5. That leaves the gap of 7, and icon and caption together are centred on the
        // button.
        const float width = std::min(caption->preferred_width(), caption->rect().size().x);
        object().rect()->set_anchored_position({-(width + icon_gap) / 2, 0});
    }
};

// Holds only references, so listeners can capture a copy and still reach the same components. They
// belong to the object, as the listeners do, so neither outlives the other.
template <class T>
struct Built {
    T& control;
    Wiring& wiring;
    SceneObject& object;
};

/// The plate, tints and wiring that all controls have. They lie on the control's own object, below its children.
template <class T>
Built<T> build(SceneObject& object, Color plate_color, float corner_radius) {
    // Several images lie on one object, and the order in which they are added is their order in
    // depth: plate, hover tint, gaze fill.
    const auto add_tint = [&](Color color) -> Image& {
        auto& tint = object.add<Image>();
        tint.color = color;
        tint.corner_radius = corner_radius;
        return tint;
    };

    // The plate catches the pointer even where its colour is clear, as on quiet buttons and
    // sliders.
    add_tint(plate_color).raycast_target = true;
    T& control = object.add<T>();
    // In the world the focus button does the pressing. A control that also took the mouse there
    // could be used twice by one press.
    control.mouse_in_world = false;
    control.highlight = &add_tint(hover_tint);
    control.highlight->set_enabled(false);
    object.add<UIEventListener>();
    object.add<UISyncListener>();

    auto& focus = object.add<FocusButtonBehaviour>();
    focus.use_box_collider = focus.adjust_collider_with_content_size_fitter = focus.refocus = true;
    auto& wiring = object.add<Wiring>();
    wiring.gaze_fill = &add_tint(gaze_tint);
    wiring.gaze_fill->fill = Image::Fill::Horizontal;
    wiring.gaze_fill->fill_amount = 0;
    // The focus data exists whenever a press is reported, so its hit point can be read here
    // without a check.
    focus.on_pressed_action = [&wiring, &focus](SceneObject&) { wiring.fire(focus.focus()->hit_position); };
    return {control, wiring, object};
}

Button& plain_button(SceneObject& object, ButtonStyle style, float corner_radius) {
    // One colour for each `ButtonStyle`, in the order of the enum. A new style needs an entry
    // here, or the index runs past the end.
    constexpr Color plates[] = {theme::accent, theme::raised, Color::clear, theme::danger};
    const auto built = build<Button>(object, plates[static_cast<int>(style)], corner_radius);
    built.control.on_click.add([built] { built.wiring.report_use(); });
    // `click` raises `on_click`, so a press by gaze reaches `report_use` through the listener
    // above, just like a press by mouse.
    built.wiring.operate = [built](Vec3) { built.control.click(); };
    return built.control;
}

Text& one_line(SceneObject& parent, std::string name, std::string text, float right_margin) {
    Text& line = label(parent, std::move(name), std::move(text), inset(padding, 0, right_margin, 0), TextStyle::Body,
                       TextAnchor::MiddleLeft);
    line.wrap = false;
    return line;
}

// Makes the whole switch for one state, with the knob at the right when on and at the left when
// off. The toggle shows one of the two and hides the other.
SceneObject& switch_view(SceneObject& toggle, bool on) {
    constexpr float knob = 20, rim = 3;
    SceneObject& track = shape(toggle, on ? "On" : "Off", at(anchor::right, {-padding, 0}, {46, knob + 2 * rim}),
                               on ? theme::accent_bright : theme::sunken, Image::round)
                             .object();
    shape(track, "Knob", at(on ? anchor::right : anchor::left, {on ? -rim : rim, 0}, Vec2(knob)),
          on ? Color::white : theme::text_muted, Image::round);
    // A new toggle is off, so only that view starts out active.
    track.set_active(!on);
    return track;
}

}  // namespace

Button& button(SceneObject& parent, std::string name, std::string text, const Place& where, ButtonStyle style,
               std::string_view icon_name) {
    Button& button = tile(parent, std::move(name), where, style);
    // With an icon the caption's box starts at 7 + 22 + 7 = 36, without one at 7. `BeforeCaption`
    // relies on this shift to centre the two together.
    const float text_start = padding / 2 + (icon_name.empty() ? 0 : icon_size + icon_gap);
    Text& caption = label(button.object(), "Text", std::move(text), inset(text_start, 2, padding / 2, 2));
    caption.font = Font::bold();
    if (icon_name.empty()) return button;
    icon(button.object(), "Icon", icon_name, at({}, Vec2(icon_size))).object().add<BeforeCaption>().caption = &caption;
    return button;
}

Button& icon_button(SceneObject& parent, std::string name, std::string_view icon_name, const Place& where,
                    ButtonStyle style) {
    Button& button = plain_button(group(parent, std::move(name), where), style, Image::round);
    // The size is read once, here, so the object must already be in its place. A button of 40 by
    // 40 gets an icon of about 23.
    const Vec2 size = button.object().rect()->size();
    icon(button.object(), "Icon", icon_name, at({}, Vec2(std::min(size.x, size.y) * 0.58f)));
    return button;
}

Button& tile(SceneObject& parent, std::string name, const Place& where, ButtonStyle style) {
    return make_tile(group(parent, std::move(name), where), style);
}

Button& make_tile(SceneObject& object, ButtonStyle style) {
    return plain_button(object, style, theme::control_radius);
}

Toggle& toggle(SceneObject& parent, std::string name, std::string text, const Place& where) {
    const auto built = build<Toggle>(group(parent, std::move(name), where), theme::raised, theme::control_radius);
    // The switch takes 14 + 46 = 60 units at the right, and the text stops 12 before it.
    one_line(built.object, "Text", std::move(text), 72);
    built.control.on_view = &switch_view(built.object, true);
    built.control.off_view = &switch_view(built.object, false);
    built.control.on_value_changed.add([built](bool) { built.wiring.report_use(); });
    // Flipping the value raises `on_value_changed`, which reports the use.
    built.wiring.operate = [built](Vec3) { built.control.set_on(!built.control.is_on()); };
    return built.control;
}

Slider& slider(SceneObject& parent, std::string name, const Place& where, float min, float max) {
    const auto built = build<Slider>(group(parent, std::move(name), where), Color::clear, theme::control_radius);
    Slider& slider = built.control;
    slider.min_value = min;
    slider.max_value = max;
    // Sets the start value silently: making a slider is not a use of it.
    slider.set_value(min, Notify::No);
    // Unlike the other controls, a slider has to follow the mouse in the world too, since dragging
    // is more than a single press. This undoes what `build` set.
    slider.mouse_in_world = true;
    // Without this the hover tint would cover the whole area around the thin track.
    slider.highlight = nullptr;

    constexpr float thickness = 6, knob = 18;
    shape(built.object, "Track", {anchor::left, anchor::right, anchor::centre, {}, {0, thickness}},
          Color::white.with_alpha(0.22f), Image::round);
    const Place at_start{anchor::left, anchor::left, anchor::centre, {}, {0, thickness}};
    slider.fill = &shape(built.object, "Fill", at_start, theme::accent_bright, Image::round).rect();
    // At either end half the knob stands beyond the track, and it is still the slider's to drag.
    Image& handle = shape(built.object, "Handle", at_start, Color::white, Image::round);
    handle.raycast_target = true;
    slider.handle = &handle.rect();
    slider.handle->size_delta = Vec2(knob);

    slider.on_value_changed.add([built](float) { built.wiring.report_use(); });
    // The only control for which the place of the hit matters: the knob goes to the point that was
    // looked at.
    built.wiring.operate = [built](Vec3 point) { built.control.slide_to(point); };
    return slider;
}

InputField& input_field(SceneObject& parent, std::string name, std::string placeholder, const Place& where) {
    const auto built = build<InputField>(group(parent, std::move(name), where), theme::sunken, theme::control_radius);
    InputField& field = built.control;
    field.highlight->color = hover_tint.with_alpha(0.05f);
    shape(built.object, "Rim", fill(), theme::outline, theme::control_radius).border_width = 1;
    // Placeholder and text lie in the same place, and the field gets both so that it can show the
    // one that applies.
    field.placeholder = &one_line(built.object, "Placeholder", std::move(placeholder), padding);
    field.placeholder->color = theme::text_muted;
    field.label = &one_line(built.object, "Text", "", padding);
    field.label->overflow = Text::Overflow::Ellipsis;
    field.caret = &shape(built.object, "Caret", sized(2, theme::body_size + 4), theme::accent_bright);

    // Does not go through `report_use`, because typing is no click: each change updates the bound
    // member and raises an event of its own, and the end of the edit raises another.
    field.on_value_changed.add([built](const std::string&) {
        built.object.get<UISyncListener>()->on_sync_from_ui();
        built.object.get<UIEventListener>()->on_inputfield_value_change();
    });
    field.on_end_edit.add([built](const std::string&) { built.object.get<UIEventListener>()->on_inputfield(); });
    built.wiring.operate = [built](Vec3) { built.control.begin_edit(); };
    return field;
}

Dropdown& dropdown(SceneObject& parent, std::string name, std::vector<std::string> options, const Place& where) {
    const auto built = build<Dropdown>(group(parent, std::move(name), where), theme::raised, theme::control_radius);
    Dropdown& dropdown = built.control;
    dropdown.options = std::move(options);
    dropdown.list_color = mix(theme::raised, theme::sunken, 0.3f);
    // The right margin of 14 + 22 = 36 clears the arrow, which ends 29 units from the edge.
    dropdown.caption = &one_line(built.object, "Text", "", padding + icon_size);
    icon(built.object, "Icon", "expand_more", at(anchor::right, {-padding / 2, 0}, Vec2(icon_size)));

    dropdown.on_value_changed.add([built](int) { built.wiring.report_use(); });
    // A gaze cannot pick from the open list, so in the world each press takes the next option.
    built.wiring.operate = [&dropdown](Vec3) {
        // Goes round at the end: with three options, 0, 1, 2 and then 0 again. `std::ssize` is
        // signed, so the comparison also holds for a value below zero, and an empty list gives 0.
        dropdown.set_value(dropdown.value() + 1 < std::ssize(dropdown.options) ? dropdown.value() + 1 : 0);
    };
    return dropdown;
}

}  // namespace pellora::kit
