#include "content/screens/page.h"

#include "content/rig.h"
#include "core/core.h"
#include "core/screen/pellora_base.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "screens/canvas/canvas_base.h"

namespace pellora::page {
namespace {

using namespace kit;

/// Where a headset shows a page: as the player shows its canvases.
constexpr float world_depth = 300, world_scale = 0.5f, headset_field_of_view = 90;
constexpr float world_corner_radius = 28;

/// Rounds a page that stands in the world, and shows a panel wherever the backdrop is hidden.
struct PageGround final : Component {
    Handle<RawImage> background;
    Handle<Image> shade;
    Handle<SceneObject> panel;

    void late_update() override {
        const bool in_world = object().get<Canvas>()->mode() == Canvas::Mode::World;
        background->corner_radius = shade->corner_radius = in_world ? world_corner_radius : 0;
        panel->set_active(!background->object().active_self());
    }
};

/// Keeps a page that stands in the world whole in each eye, however narrow the eyes are. In its own scene the eyes'
/// view widens; in the scene that it is added to (the player's, where the view is the viewer's zoom) it stands smaller.
struct FitInEyes final : Component {
    /// Room left at each side of the page, as a share of its width.
    static constexpr float side_margin = 0.04f;
    /// A change of size below this share is not worth a new picture.
    static constexpr float size_tolerance = 0.01f;
    /// The eyes of the page's own scene; empty where the page has been added to another.
    std::vector<Handle<Camera>> own_eyes;
    /// The factor applied to the page's scale so far.
    float shrunk = 1;

    void late_update() override {
        if (object().get<Canvas>()->mode() != Canvas::Mode::World) return;
        if (own_eyes.empty()) return shrink();
        const float half_tangent = half_width(world_scale) / world_depth;
        for (const Handle<Camera>& eye : own_eyes) {
            if (!eye) continue;
            const float needed = 2 * glm::degrees(std::atan(half_tangent / eye->aspect()));
            const float field_of_view = std::max(headset_field_of_view, needed);
            if (eye->field_of_view != field_of_view) eye->field_of_view = field_of_view;
        }
    }

private:
    float half_width(float scale) const { return object().rect()->size().x * scale * (0.5f + side_margin); }

    /// Eyes are the cameras that share the screen side by side.
    void shrink() {
        const float whole = half_width(object().world_scale().x / shrunk);
        float factor = 1;
        for (const Camera* eye : scenes::find_all<Camera>()) {
            if (!eye->enabled() || eye->target || eye->viewport.width >= 1) continue;
            // The distance, not the depth, so that the page keeps its size while the viewer looks around.
            const float distance = glm::length(object().position() - eye->object().position());
            const float half_tangent = 1 / eye->projection()[0][0];
            if (whole > 0) factor = std::min(factor, distance * half_tangent / whole);
        }
        if (std::abs(factor - shrunk) < size_tolerance) return;
        object().set_local_scale(object().local_scale() / shrunk * factor);
        shrunk = factor;
    }
};

SceneObject& add_ground(SceneObject& canvas) {
    auto& ground = canvas.add<PageGround>();
    Image& glass = panel(canvas, "panel", fill());
    glass.corner_radius = world_corner_radius;
    ground.panel = &glass.object();
    ground.background = &backdrop(canvas);
    ground.shade = ground.background->object().get_in_children<Image>();
    return ground.background->object();
}

SceneObject& add_loading_root(SceneObject& canvas) {
    SceneObject& root = group(canvas, "loading_root");
    spinner(root, "spinner", at({}, {64, 64}));
    root.set_active(false);
    return root;
}

}  // namespace

RawImage& backdrop(SceneObject& canvas) {
    RawImage& image = picture(canvas, "default_background", fill());
    image.texture = resources::load<Texture>("files/nofilter/default_background");
    // A project's own picture may be bright.
    shape(image.object(), "shade", fill(), theme::backdrop_bottom.with_alpha(0.45f)).bottom_color =
        theme::backdrop_bottom.with_alpha(0.3f);
    return image;
}

Page build(SceneObject& object, std::string title, std::string_view back_event) {
    canvas(object);
    SceneObject& background = add_ground(object);
    object.add<FitInEyes>();
    SceneObject& content = group(object, "canvas_root");
    SceneObject& body = group(content, "body", inset(0, bar_height, 0, 0));
    SceneObject& bar = group(content, "title_bar", top_band(6, bar_height - 6, theme::margin));

    float title_left = 0;
    if (!back_event.empty()) {
        icon_button(bar, std::string(back_event), "arrow_back", at(anchor::left, {}, Vec2(theme::control_height)));
        title_left = theme::control_height + 16;
    }
    Text& heading = label(bar, "page_title", std::move(title), at(anchor::left, {title_left, 0}, {520, 44}),
                          TextStyle::Heading, TextAnchor::MiddleLeft);
    Stack& actions = row(bar, "actions", at(anchor::right, {}, {400, theme::control_height}));
    actions.justify = 1;
    return {object, background, content, heading, actions.object(), body};
}

Page build(canvas_base& screen, std::string title, std::string_view back_event) {
    const Page page = build(screen.object(), std::move(title), back_event);
    screen.default_background = &page.background;
    screen.canvas_root = &page.content;
    screen.loading_root = &add_loading_root(page.canvas);
    return page;
}

void stand_in_world(SceneObject& canvas) {
    canvas.get<Canvas>()->set_mode(Canvas::Mode::World);
    canvas.set_local_position({0, 0, world_depth});
    canvas.set_local_scale(world_scale);
}

void stage(pellora_base& screen, SceneObject& canvas) {
    const bool in_headset = Core::get_instance().skip_home_enabled();
    const Rig rig = add_rig(
        screen, {.crosshair = in_headset, .zoom = false, .background = theme::backdrop_bottom, .flat = !in_headset});
    if (!in_headset) return;
    stand_in_world(canvas);
    auto& fit = canvas.get_or_add<FitInEyes>();
    for (Camera* camera : rig.view.parent()->get_all_in_children<Camera>(Include::Inactive)) {
        camera->field_of_view = headset_field_of_view;
        fit.own_eyes.emplace_back(camera);
    }
}

Page scene(pellora_base& screen, std::string title, std::string_view back_event) {
    const Page page = build(SceneObject::create("Canvas"), std::move(title), back_event);
    stage(screen, page.canvas);
    return page;
}

SceneObject& canvas_scene(std::string_view canvas_name, pellora_base* screen) {
    if (!screen) screen = &SceneObject::create("Screen").add<pellora_base>();
    SceneObject& canvas = *instantiate(concat("Prefabs/canvas/", canvas_name));
    stage(*screen, canvas);
    return canvas;
}

}  // namespace pellora::page
