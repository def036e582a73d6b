#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

/// The behaviour of controls. Their looks are graphics that whoever builds them hands over.
namespace engine {

/// Callbacks that run in the order they were added.
template <class... Arguments>
class Listeners {
public:
    void add(std::function<void(Arguments...)> listener) { listeners_.push_back(std::move(listener)); }
    void clear() { listeners_.clear(); }
    void operator()(Arguments... arguments) const {
        for (const auto& listener : std::vector(listeners_)) listener(arguments...);
    }

private:
    std::vector<std::function<void(Arguments...)>> listeners_;
};

/// Whether setting a control's value from code runs its listeners.
enum class Notify { Yes, No };

class Control : public Component, public PointerHandler {
public:
    bool interactable = true;
    /// False leaves the mouse to something else while the canvas is in the world.
    bool mouse_in_world = true;
    /// Shown over the control while it is hovered or pressed.
    Handle<Graphic> highlight;

    bool wants(Kind kind) const override { return kind == Kind::Press; }
    void pointer_entered(const PointerEvent&) override { hovered_ = true; }
    void pointer_exited(const PointerEvent&) override { hovered_ = false; }
    void pointer_pressed(const PointerEvent&) override { pressed_ = true; }
    void pointer_released(const PointerEvent&) override { pressed_ = false; }

protected:
    void late_update() override;
    void live_changed(bool live) override;

private:
    bool hovered_ = false, pressed_ = false;
};

class Button final : public Control {
public:
    Listeners<> on_click;

    void click();
    void pointer_clicked(const PointerEvent&) override { click(); }
};

class Toggle final : public Control {
public:
    /// Active only while it is on, and only while it is off.
    Handle<SceneObject> on_view, off_view;
    Listeners<bool> on_value_changed;

    bool is_on() const { return on_; }
    void set_on(bool on, Notify notify = Notify::Yes);
    void pointer_clicked(const PointerEvent&) override;

protected:
    void awake() override { set_on(on_, Notify::No); }

private:
    bool on_ = false;
};

/// Runs from the left edge of its rectangle to the right.
class Slider final : public Control {
public:
    float min_value = 0, max_value = 1;
    bool whole_numbers = false;
    /// Children whose anchors follow the value.
    Handle<RectTransform> fill, handle;
    Listeners<float> on_value_changed;
    Listeners<> on_press, on_release;

    float value() const { return value_; }
    void set_value(float value, Notify notify = Notify::Yes);
    /// Moves it to where a point in the world lies along it.
    void slide_to(Vec3 point);
    bool is_held() const { return held_; }

    bool wants(Kind kind) const override { return kind != Kind::Scroll; }
    void pointer_pressed(const PointerEvent& event) override;
    void pointer_dragged(const PointerEvent& event) override;
    void pointer_released(const PointerEvent& event) override;

protected:
    void late_update() override;

private:
    float value_ = 0;
    bool held_ = false;
};

/// One line of typed text. A click begins editing; Return or a click elsewhere ends it.
class InputField final : public Control {
public:
    Handle<Text> label;
    /// Shown while the text is empty.
    Handle<Graphic> placeholder;
    Handle<Graphic> caret;
    bool is_password = false;
    Listeners<const std::string&> on_value_changed, on_end_edit;

    /// The field that is being edited, if any.
    static InputField* editing();

    const std::string& text() const { return text_; }
    void set_text(std::string text, Notify notify = Notify::Yes);
    void begin_edit();
    void end_edit();
    void pointer_clicked(const PointerEvent&) override;

protected:
    void update() override;
    void late_update() override;
    void live_changed(bool live) override;

private:
    /// Left and Right move the caret by screen, Left to the left and Right to the right in either direction and
    /// across a change of direction, each time past a whole letter with its marks (an extended grapheme cluster:
    /// a Hangul syllable of jamo, an emoji with its modifiers and joiners, a flag, a carriage return with its line
    /// feed); Home and End go to the text's start and end. Delete removes the cluster after the caret. Backspace
    /// removes the last mark alone where the cluster before the caret is a letter with marks on it, as phones do for
    /// pointed scripts, so that a wrong vowel is taken back without its letter; any other cluster it removes whole.
    void take_keys();
    /// The caret stop that stands nearest to the one before code point `at`, on the screen's left (towards -1) or
    /// right (1): `at` where there is none.
    int moved_on_screen(const std::u32string& codes, int at, int towards) const;
    /// Where Backspace with the caret before `at` removes from.
    static int erased_by_backspace(const std::u32string& codes, int at);

    /// What the shown part of the text was chosen for.
    struct Window {
        std::string text;
        int caret = 0;
        bool is_password = false;
        float room = 0;
        bool operator==(const Window&) const = default;
    };

    std::string text_;
    int caret_index_ = 0;
    Window window_{.caret = -1};
    /// The first character of the text that the label shows.
    int first_shown_ = 0;
};

/// One choice of several. A click opens a list below it.
class Dropdown final : public Control {
public:
    std::vector<std::string> options;
    /// Shows the chosen option; the list's rows copy its font, size and colour.
    Handle<Text> caption;
    Color list_color = Color::black;
    Listeners<int> on_value_changed;

    int value() const { return value_; }
    void set_value(int index, Notify notify = Notify::Yes);
    void open();
    void close();
    void pointer_clicked(const PointerEvent&) override;

protected:
    void late_update() override;
    void live_changed(bool live) override;

private:
    int value_ = 0;
    Handle<SceneObject> list_;
};

/// Lets wheel and drag move a child that is larger than this object's rectangle. Pair it with a `Clip`.
class ScrollView final : public Component, public PointerHandler {
public:
    /// Anchored, and with its pivot, at the top left.
    Handle<RectTransform> content;
    bool vertical = true;
    /// A child whose anchors show which part is in view; inactive when all is.
    Handle<RectTransform> thumb;

    /// Positive distances go towards the end.
    void scroll_by(float distance);

    bool wants(Kind kind) const override { return kind != Kind::Press; }
    void pointer_dragged(const PointerEvent& event) override;
    void pointer_released(const PointerEvent&) override { last_drag_.reset(); }
    void pointer_scrolled(const PointerEvent& event) override;

protected:
    void late_update() override;

private:
    std::optional<Vec3> last_drag_;
};

/// What the back key closes before anything beneath it, newest first, as a phone's back key closes a list, then the
/// sheet that it is on, and only then leaves the screen.
namespace back {

/// Until `release`, or until `owner` is gone, the next back press runs `close`, unless something held open later
/// takes that press first. Holding again moves it to the top.
void hold(const Object& owner, std::function<void()> close);
void release(const Object& owner);
/// Runs the newest `close` and forgets it; false when nothing is held open.
bool close_top();

}  // namespace back

}  // namespace engine
