#pragma once

#include "content/kit/theme.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/layout.h"

/// The widgets that scenes and templates are built from. Each function adds a named child to `parent` and returns
/// its main component; `.object()` leads to the child.
///
/// Controls work on the screen by mouse, and in the world by gaze, controller or mouse. They raise the named event
/// of their own name when used, and that name + "_start" when they start; renaming the object changes the event.
/// One named "cf_" + a member path is bound to that member.
namespace pellora::kit {

/// Points of the parent's rectangle.
namespace anchor {
inline const Vec2 top_left{0, 1}, top{0.5f, 1}, top_right{1, 1};
inline const Vec2 left{0, 0.5f}, centre{0.5f, 0.5f}, right{1, 0.5f};
inline const Vec2 bottom_left{0, 0}, bottom{0.5f, 0}, bottom_right{1, 0};
}  // namespace anchor

/// Where a widget lies in its parent. y runs upwards.
struct Place {
    Vec2 anchor_min, anchor_max, pivot, position, size;
};
/// Centred on `position`, which counts from the parent's centre.
Place at(Vec2 position, Vec2 size);
/// Its own `point` lies `offset` from that point of the parent: `at(anchor::top_left, {24, -24}, size)`.
Place at(Vec2 point, Vec2 offset, Vec2 size);
/// For the child of a row or column.
Place sized(float width, float height = theme::control_height);
/// All of the parent, less a margin.
Place fill(float margin = 0);
Place inset(float left, float top, float right, float bottom);
/// As wide as the parent less `margin` on both sides, `offset` away from its top or bottom edge.
Place top_band(float offset, float height, float margin = 0);
Place bottom_band(float offset, float height, float margin = 0);
void place(SceneObject& object, const Place& where);

// Containers

/// Makes `object` a canvas of the theme's size.
Canvas& canvas(SceneObject& object, Canvas::Mode mode = Canvas::Mode::Screen);
/// An empty rectangle.
SceneObject& group(SceneObject& parent, std::string name, const Place& where = fill());
/// Groups that line up their active children, centred.
Stack& column(SceneObject& parent, std::string name, const Place& where, float spacing = theme::gap);
Stack& row(SceneObject& parent, std::string name, const Place& where, float spacing = theme::gap);
/// A rounded, outlined panel that catches the pointer.
Image& panel(SceneObject& parent, std::string name, const Place& where);
/// Dims the whole canvas and keeps the pointer from what lies behind.
Image& scrim(SceneObject& parent, std::string name);
/// Clipped and scrolling; items go into its `content`, the child "Contents", whose size the caller sets.
ScrollView& scroll_view(SceneObject& parent, std::string name, const Place& where, bool vertical = true);

// Things to look at

enum class TextStyle { Title, Heading, Body, Caption };
/// Wraps, and shrinks rather than spill out of its place.
Text& label(SceneObject& parent, std::string name, std::string text, const Place& where,
            TextStyle style = TextStyle::Body, TextAnchor alignment = TextAnchor::MiddleCenter);
/// An icon of the Material set, as high as its place. Change it with `text = Font::icon(name)`.
Text& icon(SceneObject& parent, std::string name, std::string_view icon_name, const Place& where,
           Color color = theme::text);
Image& shape(SceneObject& parent, std::string name, const Place& where, Color color, float corner_radius = 0);
RawImage& picture(SceneObject& parent, std::string name, const Place& where, RawImage::Fit fit = RawImage::Fit::Cover);
/// A slider that only shows its value.
Slider& progress_bar(SceneObject& parent, std::string name, const Place& where);
/// An arc that keeps turning.
Image& spinner(SceneObject& parent, std::string name, const Place& where);

// Controls. A button's or toggle's label is its child "Text", a button's icon its child "Icon".

enum class ButtonStyle { Primary, Secondary, Quiet, Danger };
Button& button(SceneObject& parent, std::string name, std::string text, const Place& where,
               ButtonStyle style = ButtonStyle::Secondary, std::string_view icon_name = {});
/// Round, with only an icon.
Button& icon_button(SceneObject& parent, std::string name, std::string_view icon_name, const Place& where,
                    ButtonStyle style = ButtonStyle::Secondary);
/// A button without a label, for the caller to fill: a grid cell, a list row.
Button& tile(SceneObject& parent, std::string name, const Place& where, ButtonStyle style = ButtonStyle::Secondary);
/// Makes a tile of an object that is placed already, such as the root of a template.
Button& make_tile(SceneObject& object, ButtonStyle style = ButtonStyle::Secondary);
/// A label on the left and a switch on the right.
Toggle& toggle(SceneObject& parent, std::string name, std::string text, const Place& where);
Slider& slider(SceneObject& parent, std::string name, const Place& where, float min = 0, float max = 1);
InputField& input_field(SceneObject& parent, std::string name, std::string placeholder, const Place& where);
Dropdown& dropdown(SceneObject& parent, std::string name, std::vector<std::string> options, const Place& where);

// Pictures for `DEFINE_RESOURCE(Texture, ...)`

/// An icon on a rimmed disc that stands out from any panorama.
std::shared_ptr<Texture> badge_texture(std::string_view icon_name, Color disc = theme::accent);

}  // namespace pellora::kit
