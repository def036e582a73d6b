// The road to a video on the device: finder, layout, options, play.

#include "content/screens/page.h"
#include "engine/scene/scenes.h"
#include "screens/local_video/finder.h"
#include "screens/local_video/options.h"
#include "screens/local_video/prepare.h"

namespace pellora {
namespace {

using namespace kit;

// Builds the pages on the way to playing a video from the device: the finder, the choice of
// layout, the view options, a card with a spinner, and the gallery. Each builder creates the
// page's own main component, stages a page for it and adds controls under fixed object and event
// names. Texts that depend on the chosen file or on a setting start empty. The layout and options
// pages place their controls by coordinates on a sheet of fixed size, so a new control needs its
// room worked out by hand.
const Vec2 sheet_size{880, 420};
// Taken off every side, it leaves 832 x 372 of the sheet for the coordinates of `on_sheet`.
constexpr float padding = 24;

/// Its children count from its top left corner.
SceneObject& sheet(SceneObject& body) {
    return panel(body, "sheet", at({0, 12}, sheet_size)).object();
}

// Here y grows downwards, while the kit's grows upwards, hence the minus signs: (440, 30) becomes
// (464, −54).
Place on_sheet(float x, float y, float width, float height) {
    return at(anchor::top_left, {padding + x, -padding - y}, {width, height});
}

void section(SceneObject& sheet, std::string title, float x, float y) {
    Text& text =
        label(sheet, "section", to_upper(title), on_sheet(x, y, 400, 20), TextStyle::Caption, TextAnchor::MiddleLeft);
    text.font = Font::bold();
}

// Raises "on_play" on both sheets, whether the button reads "Next" or "Play"; what follows is up
// to the page's component.
void forward_button(SceneObject& sheet, std::string text, std::string_view icon_name) {
    button(sheet, "on_play", std::move(text), at(anchor::bottom_right, {-padding, padding}, {196, 48}),
           ButtonStyle::Primary, icon_name);
}

void thumbnail(SceneObject& parent, const Place& where) {
    SceneObject& plate = shape(parent, "plate", where, theme::sunken, theme::control_radius).object();
    // Contain keeps the picture's proportions, so the plate shows beside or above one of another
    // shape.
    picture(plate, "thumbnail_raw_image", fill(), RawImage::Fit::Contain).corner_radius = theme::control_radius;
}

void finder_scene() {
    auto& finder = page::main_component<pellora_finder>("pellora_finder");
    const page::Page page = page::scene(finder, "Videos on this device");
    icon_button(page.actions, "on_home", "home", sized(theme::control_height));
    label(page.body, "current_path_text", "", at(anchor::top, {-8, 0}, {720, 28}), TextStyle::Body,
          TextAnchor::MiddleLeft)
        .color = theme::text_muted;
    // Items must go into the scroll view's content, not the view itself, in order to scroll. The
    // list starts at 30, just under the path, which is 28 high.
    finder.contents_parent = &scroll_view(page.body, "list", page::list_place(30)).content->object();
}

void prepare_scene() {
    const page::Page page = page::scene(page::main_component<pellora_prepare>("pellora_prepare"), "How was it filmed?");
    SceneObject& box = sheet(page.body);
    thumbnail(box, on_sheet(0, 0, 404, 288));
    label(box, "movie_file_name_text", "", at(anchor::bottom_left, {padding, padding}, {600, 48}), TextStyle::Heading,
          TextAnchor::MiddleLeft);

    // The first text completes the event name, so "single_180" raises "on_video_single_180"; the
    // second is just the caption.
    constexpr std::pair<const char*, const char*> layouts[] = {
        {"single", "Flat"},
        {"single_180", "180°"},
        {"left_right", "Flat, side by side"},
        {"left_right_180", "180°, side by side"},
        {"top_bottom", "Flat, top and bottom"},
        {"top_bottom_180", "180°, top and bottom"},
        {"spherical", "360°"},
        {"spherical_facebook", "Cube map"},
        {"top_bottom_spherical", "360°, top and bottom"},
        {"spherical_facebook_dual", "Cube map, stereo"},
    };
    for (int index = 0; const auto& [layout, text] : layouts) {
        // Fills two columns row by row: index 5 lands in the second column of the third row, at
        // (636, 120). Ten entries end at 288, level with the thumbnail. A twelfth would reach from
        // 300 to 348 and overlap the forward button, which starts at 324.
        page::option(box, concat("on_video_", layout), text,
                     on_sheet(428 + 208 * (index % 2), 60 * (index / 2), 196, 48));
        ++index;
    }
    forward_button(box, "Next", "arrow_forward");
}

void options_scene() {
    const page::Page page = page::scene(page::main_component<pellora_options>("pellora_options"), "View options");
    SceneObject& box = sheet(page.body);

    // The figure is 180 less the field of view, so a narrower view counts up.
    section(box, "Zoom", 0, 0);
    // Four buttons of 68, the figure's 88 and four gaps of 8 fill the 392 exactly.
    SceneObject& zoom = row(box, "zoom", on_sheet(0, 30, 392, 48), 8).object();
    // Events count the field of view and captions count the figure shown: going from 90 to 100
    // degrees takes the figure from 90 to 80, hence "−10" on a plus event.
    button(zoom, "on_fov_plus_10", "−10", sized(68, 48));
    button(zoom, "on_fov_plus_1", "−1", sized(68, 48));
    label(zoom, "fov_text", "", sized(88, 48), TextStyle::Title);
    button(zoom, "on_fov_minus_1", "+1", sized(68, 48));
    button(zoom, "on_fov_minus_10", "+10", sized(68, 48));

    section(box, "Picture", 0, 122);
    toggle(box, "on_distotion_correction", "Correct for the viewer's lenses", on_sheet(0, 150, 392, 48));
    toggle(box, "on_sticky_screen", "Keep the screen in front of me", on_sheet(0, 210, 392, 48));

    section(box, "Head tracking", 440, 0);
    constexpr std::pair<const char*, const char*> modes[] = {{"rich", "Smooth"},
                                                             {"rich_rollkiller", "Smooth, with a level horizon"},
                                                             {"simple", "Simple"},
                                                             {"nothing", "Off"}};
    for (int index = 0; const auto& [mode, text] : modes) {
        // The rows start at 30, 90, 150 and 210. The index is used once per pass, so it can
        // advance inside the call.
        page::option(box, concat("on_head_track_", mode), text, on_sheet(440, 30 + 60 * index++, 392, 48));
    }
    forward_button(box, "Play", "play_arrow");
}

void advertisement_scene() {
    const page::Page page =
        page::scene(page::main_component<pellora_advertisement>("pellora_advertisement"), "", page::no_back);
    // Centred in the whole content instead of the body, since this page has neither a title nor a
    // back button to keep clear of.
    SceneObject& box = page::card(page.content, "card", 500);
    // About 16:9, and 64 narrower than the card.
    thumbnail(box, sized(436, 245));
    page::card_text(box, "movie_file_name_text", "", 36, TextStyle::Heading);
    spinner(box, "spinner", sized(36, 36));
}

void picture_scene() {
    const page::Page page = page::scene(page::main_component<pellora_picture>("pellora_picture"), "Gallery");
    page::choice(page.body, "on_picture", "photo_library", "Open the gallery", "Pick a video to play");
}

}  // namespace

DEFINE_SCENE("pellora_finder", finder_scene);
DEFINE_SCENE("pellora_prepare", prepare_scene);
DEFINE_SCENE("pellora_options", options_scene);
DEFINE_SCENE("pellora_advertisement", advertisement_scene);
DEFINE_SCENE("pellora_picture", picture_scene);

}  // namespace pellora
