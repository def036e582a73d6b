// The home screens that a project can choose from.

#include "content/rig.h"
#include "content/screens/page.h"
#include "core/core.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "model/branding/branding.h"
#include "model/console/project.h"
#include "model/data_manager.h"
#include "player/scene/media.h"
#include "screens/grid/canvas_grid_3d.h"
#include "screens/grid/canvas_grid_base.h"
#include "screens/home/home.h"
#include "screens/widgets/lists.h"
#include "vr/touch_look.h"

namespace pellora {
namespace {

using namespace kit;

// Builds the alternative home screens and registers each under a scene name, together with the two
// canvas templates that the grid and ring homes load by path. A builder creates the scene's main
// component, stages a page or canvas for it, and fills that with named controls that carry event
// names instead of handlers. Texts about the project come from the shared `DataManager` and are
// read once, while the screen is built. Without a project, or with an empty product name, the
// title comes from the branding. Object names, event names and template paths are plain strings,
// so each must change on both sides at once.
std::string project_title() {
    const auto& project = DataManager::get_instance().project;
    if (project && !project->app_product_name.empty()) return project->app_product_name;
    return PelloraBranding::get_text(branding_id::app_name, "Welcome");
}

std::string scene_count() {
    // Zero takes the plural: no scenes give "0 SCENES", one gives "1 SCENE".
    const std::size_t count = DataManager::get_instance().medias.size();
    return concat("360° TOUR  ·  ", count, count == 1 ? " SCENE" : " SCENES");
}

/// Shows the project's first scene on its object's raw image.
struct Cover final : Component {
    void start() override {
        // Without a first scene the image stays without a texture, so the icon of the framed
        // picture around it keeps showing. The component must sit on the object that holds the
        // `RawImage`, which is dereferenced unchecked.
        if (PelloraMedia* first = PelloraMedia::get_first()) first->assign_thumbnail(*object().get<RawImage>());
    }
};

/// What every home offers beside the project. The button for `about_event` hides itself unless the project wants it.
void add_home_actions(SceneObject& actions, std::string about_event) {
    const Place round = sized(theme::control_height);
    button(actions, std::move(about_event), "About", sized(96), ButtonStyle::Quiet);
    icon_button(actions, "on_finder", "video_library", round);
    icon_button(actions, "on_info", "info_outline", round);
}

page::Page home_page(pellora_base& screen, std::string about_event) {
    // The title is left empty for the caller: the cover puts a logo in its place, and the list
    // writes the project's name into it.
    const page::Page page = page::scene(screen, "", page::no_back);
    add_home_actions(page.actions, std::move(about_event));
    return page;
}

/// Each hides itself unless the project offers it and the device can use it.
void add_view_toggles(SceneObject& body) {
    SceneObject& toggles = row(body, "view_options", bottom_band(22, theme::control_height)).object();
    toggle(toggles, "on_dualview", "Dual view", sized(176));
    toggle(toggles, "on_gyro", "Gyroscope", sized(184));
    toggle(toggles, "on_distortion", "Lens correction", sized(216));
}

SceneObject& start_button(SceneObject& parent, const Place& where) {
    SceneObject& start = button(parent, "on_start_vr", "Start", where, ButtonStyle::Primary, "play_arrow").object();
    // Scales whatever size the button style set, so 20 would become 25.
    for (Text* text : start.get_all_in_children<Text>()) text->font_size *= 1.25f;
    return start;
}

/// The project's name and the start button, beside a picture of its first scene.
void cover_home(pellora_home& screen) {
    const page::Page page = home_page(screen, "on_about");
    // The page does not expose its title bar, so it is reached as the parent of the title. The
    // logo takes the title's own place at the left end, which works because that title is empty.
    page::logo(*page.title.object().parent(), at(anchor::left, {}, {160, 36}));

    // The texts use the left 360 units and the picture the right 490, which leaves 30 of the 880
    // between them.
    SceneObject& hero = group(page.body, "hero", at({0, 30}, {880, 320}));
    Text& kind = label(hero, "scene_count", scene_count(), at(anchor::top_left, {0, -28}, {360, 24}),
                       TextStyle::Heading, TextAnchor::MiddleLeft);
    kind.font_size = theme::caption_size;
    kind.color = theme::accent_bright;
    // Measured down from the hero's top, the title runs from 56 to 172, the hint from 174 to 222
    // and the start button from 240 to 296. A taller title needs the hint moved too.
    label(hero, "project_title", project_title(), at(anchor::top_left, {0, -56}, {360, 116}), TextStyle::Title,
          TextAnchor::MiddleLeft)
        .font_size = 44;
    label(hero, "hint", "Drag to look around, and choose a marker to go further.",
          at(anchor::top_left, {0, -174}, {330, 48}), TextStyle::Body, TextAnchor::UpperLeft)
        .color = theme::text_muted;
    start_button(hero, at(anchor::bottom_left, {0, 24}, {200, 56}));

    const Place cover = at(anchor::right, {}, {490, 320});
    // Added before the picture so that it lies beneath it, with the same size and 10 lower.
    shape(hero, "shadow", at(anchor::right, {0, -10}, cover.size), Color::black.with_alpha(0.5f), 24).softness = 24;
    page::framed_picture(hero, "cover", "panorama_horizontal", cover, theme::panel_radius).object().add<Cover>();
    add_view_toggles(page.body);
}

/// Made of the project's own pictures, with the plain look for each that it lacks.
void branded_home() {
    const page::Page page = home_page(page::main_component<pellora_home_2>("pellora_home_2"), "on_branding_81");
    // Moved in front of the other children, so that the backdrop's shade is still drawn over a
    // project's picture and keeps the controls readable.
    picture(page.background, "background_image", fill()).object().set_sibling_index(0);

    SceneObject& emblem = group(page.body, "emblem", at({0, 110}, {640, 190}));
    RawImage& logo = picture(emblem, "logo_image", fill(), RawImage::Fit::Contain);
    Text& title = label(emblem, "project_title", project_title(), fill(), TextStyle::Title);
    title.font_size = 52;
    // Logo and title fill the same area; this keeps them from showing on top of each other.
    page::stand_in_for(logo, title.object());

    SceneObject& start = start_button(page.body, at({0, -50}, {260, 72}));
    // Added after the button's own children, so a project's picture covers the text and the icon.
    picture(start, "start_image", fill()).corner_radius = theme::control_radius;
    add_view_toggles(page.body);
}

void list_home() {
    const page::Page page = home_page(page::main_component<pellora_home_list>("pellora_home_list"), "on_about");
    page.title.text = project_title();
    ScrollView& view = scroll_view(page.body, "folder_list", page::list_place(8));
    auto& list = view.object().add<uGUIListGeneric>();
    list.item_prefab = resources::load<Template>("Prefabs/list/list_items/folder_item");
    // The width of the rows that `page::list_place` makes room for.
    list.width = 720;
    list.offset = 114;
}

void grid_canvas(SceneObject& root) {
    auto& grid = root.add<canvas_grid>();
    // The grid component has to exist first: this overload builds on its object and wires the
    // background, content and loading roots into it.
    const page::Page page = page::build(grid, project_title(), page::no_back);
    page::paged_grid(grid, page.body);
    page::add_download_modal(grid);
}

void grid_home() {
    SceneObject& canvas =
        page::canvas_scene("canvas_grid", &page::main_component<pellora_home_grid>("pellora_home_grid"));
    // `canvas_scene` returns just the canvas, so the row is looked up by the name that
    // `page::build` gives it.
    add_home_actions(*canvas.find_descendant("actions"), "on_about");
}

/// For a canvas that stands at half scale 300 away: the ring's centre is then the viewer.
void ring_canvas(SceneObject& root) {
    canvas(root);
    auto& grid = root.add<canvas_grid_3d>();
    Text& title = label(root, "project_title", project_title(), at({0, 200}, {720, 56}), TextStyle::Title);
    title.font_size = 44;
    title.outline_color = theme::text_halo;
    Text& hint = label(root, "hint", "Drag to turn the ring", at({0, -190}, {720, 32}));
    hint.font_size = theme::heading_size;
    hint.outline_color = theme::text_halo;
    SceneObject& centre = group(root, "ring", at({}, {}));
    // Scaled by 0.5, −600 becomes −300, which cancels the canvas's distance of 300.
    centre.set_local_position({0, 0, -600});
    // Title and hint hang on the root, outside these contents, so they stay put when the contents
    // turn.
    grid.scroll_contents = &group(centre, "scroll_contents", at({}, {}));
    grid.scroll_contents->add<OberlakeTouchRotateRoot>();
}

void ring_home() {
    auto& screen = page::main_component<pellora_home_grid>("pellora_home_ring");
    SceneObject& ring = *instantiate("Prefabs/canvas/canvas_grid_3d");
    page::stage(screen, ring);
    // `stage` moves a canvas into the world for a headset only, but the ring needs it on a desktop
    // as well. In a headset this sets the same values again.
    page::stand_in_world(ring);

    SceneObject& wall = SceneObject::create("Wall");
    canvas(wall, Canvas::Mode::World).sorting_order = -1;
    wall.set_local_position({0, 0, 600});
    // At twice the ring canvas's distance, a scale of 1.9 looks 1.9 times as large as that canvas
    // does with 0.5 at 300.
    wall.set_local_scale(1.9f);
    page::backdrop(wall);

    // A canvas of its own, so that on a desktop the buttons stay in the corner of the screen while
    // the ring stands in the world.
    SceneObject& corner = SceneObject::create("Canvas");
    canvas(corner);
    // In a headset nothing lies on the screen: the buttons stand in the world with the ring.
    if (Core::get_instance().skip_home_enabled()) page::stand_in_world(corner);
    Stack& actions = row(corner, "actions", at(anchor::top_right, {-theme::margin, -17}, {400, theme::control_height}));
    actions.justify = 1;
    add_home_actions(actions.object(), "on_about");
}

}  // namespace

DEFINE_SCENE("pellora_home", [] { cover_home(page::main_component<pellora_home>("pellora_home")); });
DEFINE_SCENE("pellora_home_options", [] { cover_home(page::main_component<pellora_home_2>("pellora_home_2")); });
DEFINE_SCENE("pellora_home_2", branded_home);
DEFINE_SCENE("pellora_home_list", list_home);
DEFINE_SCENE("pellora_home_grid", grid_home);
DEFINE_SCENE("pellora_home_ring", ring_home);
// `canvas_scene` joins "Prefabs/canvas/" and the canvas name to find this template.
DEFINE_TEMPLATE("Prefabs/canvas/canvas_grid", grid_canvas);
DEFINE_TEMPLATE("Prefabs/canvas/canvas_grid_3d", ring_canvas);

}  // namespace pellora
