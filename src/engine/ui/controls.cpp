/*
 * Turns pointer events, typed keys and frame time into control values, callbacks and the state of
 * the graphics that show them. Pointer handlers and `update` change a value through its setter,
 * which runs listeners only on a real change; `late_update` then brings highlights, anchors,
 * captions and carets in line with it. Two pieces of state are shared across controls: the one
 * field being edited, and the stack of things the back key closes. A dropdown puts itself on that
 * stack when it opens and takes itself off when it closes. Handles to graphics may be null and are
 * tested before use.
 */
#include "engine/ui/controls.h"

#include <algorithm>

#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/text/graphemes.h"
#include "engine/text/layout_characters.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// At most one field takes the keyboard. `begin_edit` ends the former holder before it stores
// itself here.
Handle<InputField> field_in_edit;

// An entry whose owner is gone is not run: `release` and `close_top` both drop it.
struct HeldOpen {
    Handle<const Object> owner;
    std::function<void()> close;
};
/// The newest last.
std::vector<HeldOpen> held_open;

RectTransform& add_rectangle(SceneObject& parent, std::string name, Vec2 anchor_min, Vec2 anchor_max, Vec2 size_delta) {
    auto& rect = parent.add_child(std::move(name)).add<RectTransform>();
    rect.anchor_min = anchor_min;
    rect.anchor_max = anchor_max;
    rect.size_delta = size_delta;
    return rect;
}

// The image catches the pointer even when its colour is clear, which the dropdown's sheet and rows
// rely on.
Image& add_catching_image(SceneObject& object, Color color, float corner_radius) {
    auto& image = object.add<Image>();
    image.color = color;
    image.corner_radius = corner_radius;
    image.raycast_target = true;
    return image;
}

}  // namespace

// Set anew each time rather than in the pointer events, so that a control that stops being
// interactable under the pointer loses its highlight too.
void Control::late_update() {
    if (highlight) highlight->set_enabled(interactable && (hovered_ || pressed_));
}

// Forgets the pointer whichever way the state changes, so that a control hidden while hovered does
// not come back highlighted.
void Control::live_changed(bool live) {
    hovered_ = pressed_ = false;
}

void Button::click() {
    if (interactable) on_click();
}

// The views are set even when the value stays the same; `awake` needs this to bring them in line
// with the initial value. Listeners run last and find the views already switched.
void Toggle::set_on(bool on, Notify notify) {
    const bool changed = std::exchange(on_, on) != on;
    if (on_view) on_view->set_active(on);
    if (off_view) off_view->set_active(!on);
    if (changed && notify == Notify::Yes) on_value_changed(on);
}

void Toggle::pointer_clicked(const PointerEvent&) {
    if (interactable) set_on(!on_);
}

// A NaN, as 0 / 0 in `slide_to` can give, keeps the old value; the clamp would otherwise turn it
// into `min_value`. Rounding comes before clamping, so the result stays in the range: with whole
// numbers from 0 to 10, 7.6 becomes 8 and 12.3 becomes 10.
void Slider::set_value(float value, Notify notify) {
    if (std::isnan(value)) return;
    value = std::max(min_value, std::min(whole_numbers ? std::round(value) : value, max_value));
    if (std::exchange(value_, value) != value && notify == Notify::Yes) on_value_changed(value);
}

// The point is measured in the object's own space. With an area from x = -100 and 200 wide, a
// local x of 50 lies at 0.75, which is 7.5 in a range of 0 to 10. Points beyond the edges
// extrapolate, and `set_value` clamps them.
void Slider::slide_to(Vec3 point) {
    const Rect area = object().get_or_add<RectTransform>().area();
    if (interactable) set_value(std::lerp(min_value, max_value, (object().to_local(point).x - area.x) / area.width));
}

void Slider::pointer_pressed(const PointerEvent& event) {
    Control::pointer_pressed(event);
    if (!interactable) return;
    held_ = true;
    // Runs before the slide, so listeners hear of the press before the first value change that it
    // causes.
    on_press();
    slide_to(event.point);
}

void Slider::pointer_dragged(const PointerEvent& event) {
    slide_to(event.point);
}

void Slider::pointer_released(const PointerEvent& event) {
    Control::pointer_released(event);
    // The exchange lets `on_release` run once for each hold, whether this event or `late_update`
    // notices the end first.
    if (std::exchange(held_, false)) on_release();
}

void Slider::late_update() {
    Control::late_update();
    // Ends a hold whose release event did not arrive here, as soon as the left button is seen to
    // be up.
    if (!input::held(MouseButton::Left) && std::exchange(held_, false)) on_release();
    const float fraction = clamp01((value_ - min_value) / (max_value - min_value));
    if (fill) fill->anchor_max.x = fraction;
    if (handle) handle->anchor_min.x = handle->anchor_max.x = fraction;
}

InputField* InputField::editing() {
    return field_in_edit;
}

// The caret counts code points, not bytes, and goes to the end of a changed text. Equal text
// returns early and leaves the caret where it is.
void InputField::set_text(std::string text, Notify notify) {
    if (text == text_) return;
    text_ = std::move(text);
    caret_index_ = static_cast<int>(to_utf32(text_).size());
    if (notify == Notify::Yes) on_value_changed(text_);
}

void InputField::begin_edit() {
    if (!interactable || field_in_edit == this) return;
    if (field_in_edit) field_in_edit->end_edit();
    field_in_edit = this;
    caret_index_ = static_cast<int>(to_utf32(text_).size());
}

// The shared handle is cleared before the listeners run, so that they see no field in edit and a
// nested call returns at once.
void InputField::end_edit() {
    if (field_in_edit != this) return;
    field_in_edit = nullptr;
    on_end_edit(text_);
}

void InputField::pointer_clicked(const PointerEvent&) {
    begin_edit();
}

void InputField::update() {
    if (field_in_edit == this) take_keys();
}

int InputField::moved_on_screen(const std::u32string& codes, int at, int towards) const {
    if (codes.empty()) return 0;
    // Laid out as the label shows it.
    const std::u32string shown = is_password ? std::u32string(codes.size(), U'•') : codes;
    // A password has one bullet for each code point, so an index means the same place in `codes`
    // and in the layout.
    const TextLayout layout(to_utf8(shown), label && label->font ? *label->font : *Font::regular(),
                            {.size = label ? label->font_size : 16});
    const TextLayout::Line& line = layout.lines[layout.line_of(at)];
    const std::vector<float> carets = layout.caret_positions(line);
    const auto x = [&](int index) { return carets[index - line.text_begin]; };
    // The nearest caret stop on that side, and of two that stand together the one nearest in the text. Carets closer
    // than this stand together.
    constexpr float together = 0.01f;
    const int end = std::min(line.text_end, static_cast<int>(codes.size()));
    int best = at;
    float best_distance = 0;
    for (int stop = line.text_begin;; stop = next_grapheme(codes, stop)) {
        // Positive on the side asked for. With carets at x 0, 10 and 20, from the middle one
        // towards -1, the first stop gives 10 and the last gives -10, which is passed over.
        const float distance = (x(stop) - x(at)) * static_cast<float>(towards);
        if (stop != at && distance > together) {
            // `best == at` means that no stop has been found yet, so the first one on the right
            // side is taken at whatever distance.
            const bool nearer = best == at || distance < best_distance - together;
            const bool as_near = distance < best_distance + together && std::abs(stop - at) < std::abs(best - at);
            if (nearer || as_near) best = stop, best_distance = distance;
        }
        if (stop >= end) return best;
    }
}

// For an "e" followed by a combining accent, with the caret at 2, the cluster starts at 0 and the
// result is 1: only the accent goes. A cluster of a single code point goes whole.
int InputField::erased_by_backspace(const std::u32string& codes, int at) {
    const int cluster = previous_grapheme(codes, at);
    if (at - cluster < 2 || !is_mark(codes[at - 1]) || is_invisible(codes[at - 1])) return cluster;
    // A pictograph, a joiner or an invisible code anywhere in the cluster makes it one unit, which
    // losing its last mark alone would break up.
    for (int k = cluster; k < at; ++k) {
        const GraphemeClass kind = grapheme_class(codes[k]);
        if (kind == GraphemeClass::ExtendedPictographic || kind == GraphemeClass::ZWJ || is_invisible(codes[k])) {
            return cluster;
        }
    }
    return at - 1;
}

void InputField::take_keys() {
    std::u32string codes = to_utf32(text_);
    const int size = static_cast<int>(codes.size());
    // `erase` and `insert` throw when the index lies beyond the end of the text, so it is brought
    // into range first.
    int at = std::clamp(caret_index_, 0, size);
    if (const int towards = input::down(Key::Right) - input::down(Key::Left)) at = moved_on_screen(codes, at, towards);
    if (input::down(Key::Home)) at = 0;
    if (input::down(Key::End)) at = size;
    if (input::down(Key::Delete)) codes.erase(at, next_grapheme(codes, at) - at);

    // Return ends the edit. The field holds one line, so any other line end that is typed or pasted is a blank.
    bool finished = false;
    const std::u32string typed = to_utf32(input::typed_text());
    // Codes apply in the order typed, so an "a", a backspace and a "b" in one frame leave "b". A
    // line end that finishes the edit also drops what follows it: "ab\ncd" adds only "ab".
    for (std::size_t k = 0; k < typed.size(); ++k) {
        if ((finished = typed[k] == '\n' || line_end_length(typed, k) == 2)) break;
        if (typed[k] == '\b' && at > 0) {
            const int from = erased_by_backspace(codes, at);
            codes.erase(from, at - from);
            at = from;
        }
        // Control codes that end no line, such as a tab, match neither branch and are dropped; so
        // is a backspace at the very start.
        if (ends_line(typed[k])) {
            codes.insert(at++, 1, U' ');
        } else if (typed[k] >= ' ') {
            codes.insert(at++, 1, typed[k]);
        }
    }
    // `set_text` moves the caret to the end of a changed text, so the true caret must be stored
    // after it. `end_edit` comes last, to hand its listeners the finished text.
    set_text(to_utf8(codes));
    caret_index_ = at;
    if (finished) end_edit();
}

void InputField::late_update() {
    Control::late_update();
    if (placeholder) placeholder->set_enabled(text_.empty());
    // The caret blinks: shown for the first 0.6 of each second.
    if (caret) caret->set_enabled(field_in_edit == this && std::fmod(time::now(), 1.0) < 0.6);
    if (!label) return;

    // As much of the text as fits, with the caret in view, worked out again only when the text, the caret or the room
    // changes.
    const int caret_at = field_in_edit == this ? std::min(caret_index_, static_cast<int>(to_utf32(text_).size())) : 0;
    // A field that is not in edit counts its caret as 0 and so shows its text from the start. The
    // room keeps one font size of the label's width spare.
    Window wanted{text_, caret_at, is_password, label->rect().size().x - label->font_size};
    if (wanted != window_) {
        std::u32string codes = to_utf32(text_);
        if (is_password) codes.assign(codes.size(), U'•');
        label->wrap = false;
        // Measures only the text before the caret, using the label itself as the ruler; its text
        // is set properly once the search is done.
        const auto fits_from = [&](int first) {
            label->text = to_utf8(codes.substr(first, caret_at - first));
            return label->preferred_width() <= wanted.room;
        };
        // Fewer characters are never wider, so the first one that leaves the rest fitting is found by halving.
        int fitting = caret_at;
        // `fitting` always fits, at worst as the empty text before the caret, and `too_wide` never
        // does. With the caret at 10 and 6 the first that fits, the middles are 4, 7, 5 and 6.
        for (int too_wide = -1; fitting - too_wide > 1;) {
            const int middle = (too_wide + fitting) / 2;
            (fits_from(middle) ? fitting : too_wide) = middle;
        }
        label->text = to_utf8(codes.substr(fitting));
        first_shown_ = fitting;
        window_ = std::move(wanted);
    }
    if (!caret) return;
    // The label holds only the text from `first_shown_` on, so the caret's index is shifted by
    // that much.
    const Vec2 top = label->caret_position(caret_at - first_shown_);
    caret->object().set_position(label->object().to_world({top.x, label->rect().area().centre().y, 0}));
}

void InputField::live_changed(bool live) {
    Control::live_changed(live);
    // Editing stops here without running `on_end_edit`, unlike in `end_edit`.
    if (!live && field_in_edit == this) field_in_edit = nullptr;
}

// Clamps to the options: of three, index 7 becomes 2. The outer `max` makes it 0 when there are
// none.
void Dropdown::set_value(int index, Notify notify) {
    index = std::max(0, std::min(index, static_cast<int>(options.size()) - 1));
    if (std::exchange(value_, index) != index && notify == Notify::Yes) on_value_changed(index);
}

void Dropdown::open() {
    // The list hangs from the outermost canvas rather than from the dropdown, so a `Clip` between
    // the two does not cut it off.
    const Canvas* canvas = Canvas::root_of(object());
    if (list_ || !canvas || !interactable) return;
    back::hold(*this, [this] { close(); });

    // A sheet over the whole canvas closes the list when it is clicked.
    list_ = &add_rectangle(canvas->object(), "Dropdown List", {0, 0}, {1, 1}, {}).object();
    add_catching_image(*list_, Color::clear, 0);
    // The list is not a child of the dropdown, so its callbacks are tied to the dropdown's life.
    list_->add<Button>().on_click.add(while_alive(this, [this] { close(); }));

    constexpr float corner_radius = 8, text_margin = 14;
    const Rect own = object().rect()->area(), room = list_->rect()->area();
    const Vec2 size(own.width, own.height * static_cast<float>(options.size()));
    const Vec2 below = list_->to_local(object().to_world({own.centre().x, own.y, 0}));
    SceneObject& rows = add_rectangle(*list_, "Options", Vec2(0.5f), Vec2(0.5f), size).object();
    // The top of the rows meets the dropdown's bottom edge, but is raised where they would leave
    // the canvas below. With the canvas bottom at -300, rows 200 high and the dropdown's edge at
    // -150, the top becomes -100 and the centre -200.
    rows.set_local_position({below.x, std::max(below.y, room.y + size.y) - size.y / 2, 0});
    add_catching_image(rows, list_color, corner_radius);

    for (int index = 0; index < std::ssize(options); ++index) {
        // Anchors are fractions of the rows' height, counted from the bottom: of four options, the
        // second spans 0.5 to 0.75.
        const float top = 1 - static_cast<float>(index) * own.height / size.y;
        SceneObject& row = add_rectangle(rows, options[index], {0, top - own.height / size.y}, {1, top}, {}).object();
        add_catching_image(row, Color::clear, 0);
        auto& button = row.add<Button>();
        // A second image, because the highlight is disabled while the row is not hovered; the
        // clear one stays to catch the pointer.
        button.highlight = &add_catching_image(row, Color::white.with_alpha(0.14f), corner_radius);
        // Closing first lets listeners find the list gone, so they may open it again.
        button.on_click.add(while_alive(this, [this, index] { close(), set_value(index); }));

        auto& text = add_rectangle(row, "Text", {0, 0}, {1, 1}, {-2 * text_margin, 0}).object().add<Text>();
        text.text = options[index];
        text.alignment = TextAnchor::MiddleLeft;
        text.overflow = Text::Overflow::Ellipsis;
        if (caption) text.font = caption->font, text.font_size = caption->font_size, text.color = caption->color;
    }
}

// May be called when nothing is open. The handle is emptied before the list is destroyed, so a
// nested call finds nothing left to do.
void Dropdown::close() {
    back::release(*this);
    if (list_) std::exchange(list_, nullptr)->destroy();
}

void Dropdown::pointer_clicked(const PointerEvent&) {
    open();
}

void Dropdown::late_update() {
    Control::late_update();
    // `options` can shrink after a choice was made; the caption is then empty until the value is
    // in range again.
    if (caption) caption->text = value_ < std::ssize(options) ? options[value_] : "";
}

void Dropdown::live_changed(bool live) {
    Control::live_changed(live);
    if (!live) close();
}

void ScrollView::scroll_by(float distance) {
    if (!content) return;
    const int along = vertical ? 1 : 0;
    // Scrolling towards the end moves the content up, along +y, or left, along -x. The sign lets
    // both axes share one positive distance.
    const float sign = vertical ? 1 : -1, shown = object().rect()->size()[along], whole = content->size()[along];
    Vec2 position = content->anchored_position();
    // Content 1000 long in a view of 400 scrolls from 0 to 600, so 550 plus 100 stops at 600.
    // Content shorter than the view stays at 0.
    const float scrolled = std::clamp(position[along] * sign + distance, 0.0f, std::max(0.0f, whole - shown));
    position[along] = scrolled * sign;
    content->set_anchored_position(position);

    if (!thumb) return;
    thumb->object().set_active(whole > shown);
    if (whole <= shown) return;
    // `whole` is above zero here, given the return before. Anchors count from the bottom, so the
    // vertical thumb is flipped: scrolled 600 of 1000 with 400 shown, it spans 0 to 0.4.
    const float start = scrolled / whole, end = (scrolled + shown) / whole;
    thumb->anchor_min[along] = vertical ? 1 - end : start;
    thumb->anchor_max[along] = vertical ? 1 - start : end;
}

void ScrollView::pointer_dragged(const PointerEvent& event) {
    // The first drag is measured from the press, later ones from the last point; the release
    // resets this. Both points are converted now, so the distance is in the view's own units.
    const Vec3 moved = object().to_local(event.point) - object().to_local(last_drag_.value_or(event.press_point));
    last_drag_ = event.point;
    scroll_by(vertical ? moved.y : -moved.x);
}

void ScrollView::pointer_scrolled(const PointerEvent& event) {
    constexpr float per_notch = 48;
    scroll_by(-event.scroll * per_notch);
}

void ScrollView::late_update() {
    // A scroll by nothing still clamps the position and updates the thumb, which follows changes
    // in the size of the content or the view.
    scroll_by(0);
}

namespace back {

void hold(const Object& owner, std::function<void()> close) {
    // Leaves one entry at most for an owner, and puts the new one on top.
    release(owner);
    held_open.push_back({&owner, std::move(close)});
}

void release(const Object& owner) {
    std::erase_if(held_open, [&](const HeldOpen& held) { return !held.owner || held.owner.get() == &owner; });
}

bool close_top() {
    while (!held_open.empty()) {
        // The entry is moved out and popped before it runs, because `close` may itself call
        // `release` or `hold` and change the vector. Entries of vanished owners are skipped
        // without using up the press.
        HeldOpen top = std::move(held_open.back());
        held_open.pop_back();
        if (!top.owner) continue;
        top.close();
        return true;
    }
    return false;
}

}  // namespace back

}  // namespace engine
