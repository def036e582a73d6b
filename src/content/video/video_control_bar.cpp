#include "content/kit/kit.h"
#include "engine/scene/template.h"
#include "player/video/canvas_video_control.h"

namespace pellora {
namespace {

constexpr float bar_y = 46, bar_height = 60;
constexpr float track_left = -336;
constexpr float track_width = canvas_video_control::seek_count * canvas_video_control::seek_spacing;

/// Centred on `x`, on the bar.
kit::Place on_bar(float x, Vec2 size) {
    // The offset is that of the lower edge, hence the half height: the bar, 60 high, starts at 16
    // and the track, 8 high, at 42.
    return kit::at(kit::anchor::bottom, {x, bar_y - size.y / 2}, size);
}

}  // namespace

DEFINE_TEMPLATE("Prefabs/canvas/canvas_video_control", [](SceneObject& root) {
    kit::canvas(root);
    root.add<canvas_video_control>();
    kit::panel(root, "bar", on_bar(0, {890, bar_height})).corner_radius = bar_height / 2;
    // Shared by the pause and play buttons, which therefore lie exactly over one another.
    const kit::Place button = on_bar(-413, Vec2(theme::control_height));
    kit::icon_button(root, "on_video_pause", "pause", button, kit::ButtonStyle::Primary);
    kit::icon_button(root, "on_video_play", "play_arrow", button, kit::ButtonStyle::Primary);
    kit::progress_bar(root, "video_slider", on_bar(track_left + track_width / 2, {track_width, 8}));
});

DEFINE_TEMPLATE("Prefabs/canvas_element/on_video_seek", [](SceneObject& root) {
    kit::place(root, on_bar(track_left, {canvas_video_control::seek_spacing, theme::control_height}));
    kit::make_tile(root, kit::ButtonStyle::Quiet);
    kit::shape(root, "dot", kit::at({0, 0}, {4, 4}), theme::text_muted, Image::round);
});

}  // namespace pellora
