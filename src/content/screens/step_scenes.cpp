// The steps that a project can put before the viewer, and the splash.

#include "content/screens/page.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "screens/canvas/canvas_keyboard.h"
#include "screens/download/download_screens.h"
#include "screens/grid/canvas_grid_base.h"
#include "screens/steps/next.h"
#include "screens/steps/splash.h"

namespace pellora {
namespace {

using namespace kit;

SceneObject& choice_row(SceneObject& body, float y = 24) {
    return row(body, "choices", at({0, y}, {880, 240}), theme::margin).object();
}

/// A `pellora_next_simple` with the places for the project's pictures.
page::Page simple_step(std::string title) {
    const page::Page page =
        page::scene(page::main_component<pellora_next_simple>("pellora_next_simple"), std::move(title));
    for (const char* name : {"background_image", "background_image_dualview_on", "background_image_dualview_off"}) {
        picture(page.background, name, fill());
    }
    // The pictures were added after the shade and would cover it; moved to the end, it lies over
    // them again.
    page.background.find("shade")->set_sibling_index(page.background.child_count() - 1);
    return page;
}

void instructions_step() {
    const page::Page page = simple_step("Before you start");
    // A project that has a picture for this step explains itself.
    SceneObject& tips = row(page.body, "tips", at({0, 50}, {880, 220}), 20).object();
    // Three tips of 264 and two gaps of 20 take 832 of the row's 880.
    const auto tip = [&](std::string_view icon_name, std::string title, std::string text) {
        SceneObject& box = panel(tips, "tip", sized(264, 220)).object();
        icon(box, "Icon", icon_name, at(anchor::top, {0, -30}, {64, 64}), theme::accent_bright);
        label(box, "title", std::move(title), top_band(108, 32, 16), TextStyle::Heading);
        label(box, "text", std::move(text), top_band(146, 52, 20), TextStyle::Body, TextAnchor::UpperCenter).color =
            theme::text_muted;
    };
    tip("3d_rotation", "Look around", "Drag the picture, or turn your head.");
    tip("touch_app", "Choose", "Click a marker, or rest your gaze on it.");
    tip("home", "Go back", "The back key leads home at any time.");
    // Each picture gets its own watcher on the one row of tips, so a texture on any of them hides
    // all the tips.
    for (RawImage* image : page.background.get_all_in_children<RawImage>()) {
        // The background object can be in this list too. It must not count: a texture of its own
        // would hide the tips even when the project has no picture for this step.
        if (&image->object() != &page.background) page::stand_in_for(*image, tips);
    }
    button(page.body, "on_next", "Continue", at({0, -140}, {220, 52}), ButtonStyle::Primary);
}

void dual_view_step() {
    // The page returned here is a temporary, but its `body` refers to a scene object, which lives
    // on with the scene.
    SceneObject& choices = choice_row(simple_step("How will you watch?").body);
    page::choice(choices, "on_dualview_off", "crop_landscape", "On the screen", "One picture that fills the display");
    page::choice(choices, "on_dualview_on", "flip", "In a VR viewer", "A picture for each eye");
}

void gyro_step() {
    SceneObject& choices = choice_row(simple_step("How will you look around?").body);
    page::choice(choices, "on_gyro_off", "touch_app", "By dragging", "The view stays where you leave it");
    page::choice(choices, "on_gyro_on", "screen_rotation", "By moving", "The view follows the device");
}

void waiting_step() {
    // The page title is empty because the card carries its own.
    SceneObject& box = page::card(simple_step("").body, "card", 460);
    page::card_text(box, "title", "Getting the tour ready", 32, TextStyle::Heading);
    // The room between the card's paddings: 460 - 2 * 32 = 396. The bars of the other cards follow
    // the same sum, 436 for 500 and 356 for 420, so a new card width needs a new bar width.
    progress_bar(box, "download_slider", sized(396, 10));
    button(page::card_buttons(box), "on_next", "Start now", sized(180));
}

void network_dialog_step() {
    const page::Page page = page::scene(page::main_component<pellora_next_dialog>("pellora_next_dialog"), "Download");
    SceneObject& box = page::card(page.body, "card", 500);
    page::card_icon(box, "cloud_download");
    page::card_text(box, "dialog_text", "", 72);
    SceneObject& buttons = page::card_buttons(box);
    button(buttons, "on_network_off", "Not now", sized(170));
    button(buttons, "on_network_on", "Allow", sized(170), ButtonStyle::Primary);
}

void download_canvas(SceneObject& root) {
    // A template is handed its root, so the screen is added to that root and the page is built for
    // it, where the step scenes above start from a main component.
    SceneObject& box = page::card(page::build(root.add<canvas_next_download>(), "Download").body, "card", 500);
    page::card_icon(box, "cloud_download");
    page::card_text(box, "download_text", "", 48);
    progress_bar(box, "download_slider", sized(436, 10));
    button(page::card_buttons(box), "on_cancel", "Cancel", sized(170));
}

void download_choice_canvas(SceneObject& root) {
    auto& screen = root.add<canvas_download_or_streaming>();
    const page::Page page = page::build(screen, "Stream or download?");
    screen.background_image_go = &picture(page.background, "background_image", fill()).object();
    // Added last, the picture would cover whatever the background already holds; at index 0 it
    // lies beneath it all.
    screen.background_image_go->set_sibling_index(0);

    // Raised from the usual 24 to make room for the progress line: the tiles, 240 high, now end at
    // -76, and the line is centred on -124.
    SceneObject& choices = choice_row(page.body, 44);
    screen.on_streaming_go =
        &page::choice(choices, "on_streaming", "wifi", "Stream", "Starts at once, needs a connection");
    // The note stays empty here, since its label becomes `summary_text` below.
    screen.on_download_go = &page::choice(choices, "on_download", "cloud_download", "Download", "");
    screen.on_download_play_go =
        &page::choice(choices, "on_download_play", "play_circle_outline", "Play", "Everything is on this device");
    // Relies on choice() naming its small print "note"; the two must change together.
    screen.summary_text = screen.on_download_go->find("note")->get<Text>();
    Image& invitation = shape(*screen.on_download_go, "focus_indicator", fill(), theme::accent, theme::control_radius);
    invitation.border_width = 2;
    screen.on_download_focus_indicator_go = &invitation.object();

    constexpr float y = -124;
    // The three parts share one line from -292 to 292: the bar reaches 88, the text goes from 92
    // to 156 and the button starts at 168.
    screen.progress_slider_go = &progress_bar(page.body, "progress_slider", at({-102, y}, {380, 10})).object();
    screen.progress_text_go = &label(page.body, "progress_text", "", at({124, y}, {64, 30})).object();
    screen.on_download_cancel_go =
        &button(page.body, "on_download_cancel", "Cancel", at({230, y}, {124, theme::control_height})).object();
}

void language_canvas(SceneObject& root) {
    auto& grid = root.add<canvas_grid_language>();
    page::paged_grid(grid, page::build(grid, "Choose a language").body);
}

void auth_canvas(SceneObject& root) {
    auto& screen = root.add<canvas_auth>();
    // An empty placeholder still makes the hint object, just without words.
    page::keyboard(screen, page::build(screen, "Who is watching?"), "");
}

void progress_canvas(SceneObject& root) {
    // A bare canvas with a card: without page::build() it has no title or background of a page.
    canvas(root);
    root.add<canvas_progress>();
    SceneObject& box = page::card(root, "card", 420);
    page::card_text(box, "progress_text", "", 32, TextStyle::Heading);
    progress_bar(box, "progress_slider", sized(356, 10));
}

void incident_canvas(SceneObject& root) {
    // Puts the notice above canvases with a lower order, whichever of them was created first.
    canvas(root).sorting_order = 1;
    root.add<canvas_incident>();
    SceneObject& box = page::card(scrim(root, "scrim").object(), "card", 500);
    page::card_icon(box, "error_outline", theme::warning);
    page::card_text(box, "incident_text", "", 84);
    button(page::card_buttons(box), "on_incident_ok", "OK", sized(170), ButtonStyle::Primary);
}

/// The notice lies over a step that goes on.
void incident_step() {
    button(simple_step("").body, "on_next", "Continue", at({}, {220, 52}), ButtonStyle::Primary);
    instantiate("Prefabs/canvas/canvas_incident");
}

/// The logo shows until the video covers it.
void splash(pellora_base& screen) {
    SceneObject& controls = SceneObject::create("Canvas");
    canvas(controls);
    button(controls, "on_next", "Skip", at(anchor::bottom_right, {-theme::margin, theme::margin}, {120, 44}),
           ButtonStyle::Secondary, "skip_next");
    page::stage(screen, controls);

    // The logo has a canvas of its own, apart from the controls, so that the video can cover it
    // without covering the Skip button.
    SceneObject& behind = SceneObject::create("Logo");
    canvas(behind);
    page::stand_in_world(behind);
    page::logo(behind, at({}, {250, 64}));

    // From here the camera sees exactly one unit of height.
    SceneObject& surface = SceneObject::create("screen");
    // Half the quad's height over the distance is the tangent of half the field of view: at 60
    // degrees, 0.5 / 0.577 gives about 0.87. The angle comes from default settings, so a camera
    // set to another angle would not fit the quad exactly.
    surface.set_local_position({0, 0, 0.5f / std::tan(glm::radians(CameraSettings().field_of_view / 2))});
    // Starts disabled, so that the quad does not hide the logo before there is a video to show.
    surface.add<Renderer>(Mesh::quad()).set_enabled(false);
}

}  // namespace

DEFINE_SCENE("pellora_next_simple", instructions_step);
DEFINE_SCENE("pellora_next_dualview", dual_view_step);
DEFINE_SCENE("pellora_next_gyro", gyro_step);
DEFINE_SCENE("pellora_next_loading", waiting_step);
DEFINE_SCENE("pellora_next_dialog", network_dialog_step);
DEFINE_SCENE("pellora_next_incident", incident_step);
// The canvas names here repeat the last part of the template paths below, so a renamed template
// has to be renamed in both places.
DEFINE_SCENE("pellora_next_download", [] { page::canvas_scene("canvas_next_download"); });
DEFINE_SCENE("pellora_next_download_or_streaming", [] { page::canvas_scene("canvas_download_or_streaming"); });
DEFINE_SCENE("pellora_next_language", [] { page::canvas_scene("canvas_grid_language"); });
DEFINE_SCENE("pellora_next_auth", [] { page::canvas_scene("canvas_auth"); });
// Wrapped in a function so that the screen is made when the scene is built, not when it is
// registered.
DEFINE_SCENE("pellora_splash_movie",
             [] { splash(page::main_component<pellora_splash_movie>("pellora_splash_movie")); });
DEFINE_SCENE("pellora_splash_screen",
             [] { splash(page::main_component<pellora_splash_screen>("pellora_splash_screen")); });

DEFINE_TEMPLATE("Prefabs/canvas/canvas_next_download", download_canvas);
DEFINE_TEMPLATE("Prefabs/canvas/canvas_download_or_streaming", download_choice_canvas);
DEFINE_TEMPLATE("Prefabs/canvas/canvas_grid_language", language_canvas);
DEFINE_TEMPLATE("Prefabs/canvas/canvas_auth", auth_canvas);
DEFINE_TEMPLATE("Prefabs/canvas/canvas_progress", progress_canvas);
DEFINE_TEMPLATE("Prefabs/canvas/canvas_incident", incident_canvas);

}  // namespace pellora
