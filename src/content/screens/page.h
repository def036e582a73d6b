#pragma once

#include "content/kit/kit.h"

namespace pellora {
class PagedGrid;
class canvas_base;
class canvas_keyboard;
class pellora_base;
}  // namespace pellora

/// What every full screen is made of. A canvas screen is a template, which the player can add to its scene and
/// `canvas_scene` shows on its own:
///
///     DEFINE_TEMPLATE("Prefabs/canvas/canvas_hello", [](SceneObject& root) {
///         const page::Page page = page::build(root.add<canvas_hello>(), "Hello");
///         kit::label(page.body, "greeting", "Welcome", kit::fill());
///     });
///     DEFINE_SCENE("pellora_next_hello", [] { page::canvas_scene("canvas_hello"); });
namespace pellora::page {

inline constexpr float bar_height = 72;
/// The least that the body measures; it grows with the window's shape.
inline const Vec2 body_size = theme::canvas_size - Vec2(0, bar_height);

struct Page {
    /// The object with the `Canvas`, for what lies over everything.
    SceneObject& canvas;
    /// The raw image behind it all. In the world a rounded panel takes its place.
    SceneObject& background;
    /// Holds the title bar and the body.
    SceneObject& content;
    Text& title;
    /// A row at the right end of the title bar, for `kit::sized` controls.
    SceneObject& actions;
    /// Everything below the title bar.
    SceneObject& body;
};

/// For `back_event`: a page without a back button.
inline constexpr std::string_view no_back;

/// Makes `object` a canvas with a backdrop and a title bar, whose back button raises `back_event`.
Page build(SceneObject& object, std::string title, std::string_view back_event = "on_back");
/// The same on the object of a canvas screen, whose background, content and loading roots it wires.
Page build(canvas_base& screen, std::string title, std::string_view back_event = "on_back");

// Scenes

/// The scene's main component, on an object named like the scene.
template <class Screen>
Screen& main_component(std::string name) {
    return SceneObject::create(std::move(name)).add<Screen>();
}
/// Turns a screen canvas into one that stands before the viewer.
void stand_in_world(SceneObject& canvas);
/// Gives a scene's main component its cameras, and puts `canvas` before them: on the screen, or in a headset in the
/// world.
void stage(pellora_base& screen, SceneObject& canvas);
/// A staged page on a new canvas.
Page scene(pellora_base& screen, std::string title, std::string_view back_event = "on_back");
/// A scene that shows the template "Prefabs/canvas/" + `canvas_name`; without `screen` it gets a plain main component.
SceneObject& canvas_scene(std::string_view canvas_name, pellora_base* screen = nullptr);

// Parts

/// The backdrop alone, named "default_background".
RawImage& backdrop(SceneObject& canvas);
/// The product's emblem and name.
SceneObject& logo(SceneObject& parent, const kit::Place& where);
/// A panel in the middle of `parent` that stacks its `kit::sized` children and is as high as they need.
SceneObject& card(SceneObject& parent, std::string name, float width);
/// A row of a card.
Text& card_text(SceneObject& card, std::string name, std::string text, float height,
                kit::TextStyle style = kit::TextStyle::Body);
/// A large icon, as the first row of a card.
void card_icon(SceneObject& card, std::string_view icon_name, Color color = theme::accent_bright);
/// A row of a card, for `kit::sized` buttons.
SceneObject& card_buttons(SceneObject& card);

/// One of a few large choices: an icon over a title and the text "note". A texture on its raw image "picture" takes
/// the icon's place.
SceneObject& choice(SceneObject& parent, std::string event, std::string_view icon_name, std::string title,
                    std::string note);
/// One of several of which one is in force: that one has its own image enabled. Returns the button.
SceneObject& option(SceneObject& parent, std::string event, std::string text, const kit::Place& where);
/// Hides `stand_in` as soon as `image` has a texture.
void stand_in_for(RawImage& image, SceneObject& stand_in);
/// A raw image on a plate, whose icon shows while the image has no texture.
RawImage& framed_picture(SceneObject& parent, std::string name, std::string_view icon_name, const kit::Place& where,
                         float corner_radius = theme::control_radius);

/// Wires the modal that replaces the screen's content while the file cache downloads.
void add_download_modal(canvas_base& screen);
/// The offer of a newer build, inactive, over the whole canvas. Its buttons raise "on_download" and "on_skip".
SceneObject& add_update_modal(SceneObject& canvas);

struct Grid {
    /// Items are placed around its centre.
    SceneObject& scroll_contents;
    /// They raise "on_page_previous" and "on_page_next".
    SceneObject& previous;
    SceneObject& next;
};
/// Room for 800 x 460 units of items, between two page buttons.
Grid paged_grid(SceneObject& body);
/// The same, wired into `screen`.
void paged_grid(PagedGrid& screen, SceneObject& body);
/// For a scroll view of rows that are 720 wide: from `top` below the title bar to the bottom.
kit::Place list_place(float top);

/// Fills a page with the text field and the key containers of `screen`, and wires them.
void keyboard(canvas_keyboard& screen, const Page& page, std::string placeholder);

}  // namespace pellora::page
