// The scene that projects are watched in.

#include <cmath>

#include "analytics/head_tracking_log.h"
#include "content/kit/kit.h"
#include "content/player/hotspot_panels.h"
#include "content/player/marker_parts.h"
#include "content/rig.h"
#include "content/video/player_views.h"
#include "core/core.h"
#include "engine/assets/painter.h"
#include "engine/assets/resources.h"
#include "engine/base/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "player/cinema/cinema.h"
#include "player/views/overlays.h"
#include "vr/stereo/oberlake_head.h"
#include "vr/touch_look.h"

namespace pellora::content {
namespace {

/// Overlays are laid out for this field of view, and are drawn over hotspot panels.
constexpr float usual_field_of_view = 60;
constexpr int overlay_order = 700;

float half_height_at(float depth, float field_of_view) {
    return depth * std::tan(glm::radians(field_of_view / 2));
}

/// What can be seen, and comfortably read, at the depth of the overlays.
Vec2 view_size() {
    const Camera* camera = Camera::main();
    const float aspect = camera && !Core::get_instance().is_vr() ? camera->aspect() : 1.5f;
    return 2 * half_height_at(overlay_depth, usual_field_of_view) * Vec2(aspect, 1);
}

/// In a window, keeps what lies below its object at one size, however far the viewer zooms.
class FollowZoom final : public Component {
protected:
    void late_update() override {
        const Camera* camera = Camera::main();
        if (!camera || Core::get_instance().is_vr()) return;
        const float zoom = half_height_at(1, camera->field_of_view) / half_height_at(1, usual_field_of_view);
        object().set_local_scale({zoom, zoom, 1});
    }
};

/// Scales a canvas of the theme's size so that all of it is in view.
class FitView final : public Component {
protected:
    void late_update() override {
        const Vec2 view = view_size();
        object().set_local_scale(std::min(view.x / theme::canvas_size.x, view.y / theme::canvas_size.y));
    }
};

/// Turns the raw image on its object while that is shown. It fades in late, so that a short wait goes unnoticed.
class LoadingSpin final : public Component {
protected:
    void late_update() override {
        constexpr float degrees_per_second = 400, delay = 0.3f, fade = 0.25f;
        auto* image = object().get<RawImage>();
        shown_for_ = image->enabled() ? shown_for_ + time::delta() : 0;
        image->color.a = clamp01((shown_for_ - delay) / fade);
        object().set_local_rotation(euler(0, 0, -degrees_per_second * shown_for_));
    }

private:
    float shown_for_ = 0;
};

/// Projects place the game's panel for lenses, which are sharp only near the middle. In a window it moves out in
/// the same direction, towards the edge.
class ProjectInfoPlace final : public Component {
protected:
    void late_update() override {
        constexpr float text_scale = 0.25f, margin = 14, max_spread = 3.6f;
        const Vec2 place = object().local_position();
        const Vec2 to_edge = (view_size() / 2.0f - margin) / glm::max(glm::abs(place), 1.0f);
        const bool in_window = !Core::get_instance().is_vr();
        const float spread = in_window ? std::min({max_spread, to_edge.x, to_edge.y}) : 1;
        object().parent()->set_local_scale({spread, spread, 1});
        object().set_local_scale(text_scale / spread);
        object().rect()->pivot = 0.5f + (in_window ? 0.5f : -0.5f) * glm::sign(place);
    }
};

SceneObject& add_view_canvas(SceneObject& view, std::string name) {
    Canvas& canvas = kit::canvas(view.add_child(std::move(name)), Canvas::Mode::World);
    canvas.sorting_order = overlay_order;
    canvas.depth_test = false;
    return canvas.object();
}

/// A text on a plate that fits it.
Text& add_plated_text(SceneObject& canvas, std::string name, float font_size, float corner_radius, float max_width) {
    SceneObject& plate = kit::shape(canvas, std::move(name), kit::at({}, {}), theme::surface, corner_radius).object();
    auto& label = plate.add<Text>();
    label.font_size = font_size;
    label.color = theme::text;
    auto& fitter = plate.add<SizeFitter>();
    fitter.padding = font_size * Vec2(0.9f, 0.4f);
    fitter.max_width = max_width;
    return label;
}

void add_overlays(SceneObject& canvas) {
    SceneObject& overlay = add_plated_text(canvas, "Overlay", 22, 18, 420).object();
    overlay.set_local_position({0, 80, overlay_depth});
    overlay.add<OverlayBehaviour>();

    Text& info = add_plated_text(canvas.add_child("ProjectInfoHolder"), "ProjectInfo", 60, 36, 1200);
    auto& panel = info.object().add<ProjectInfoBehaviour>();
    panel.text = &info;
    panel.background = info.object().get<Image>();
    info.object().add<ProjectInfoPlace>();

    RawImage& loading = kit::picture(canvas, "MediaLoading", kit::at({}, Vec2(52)));
    loading.texture = resources::load<Texture>("Textures/media_loading");
    loading.object().set_local_position({0, 0, overlay_depth});
    loading.object().add<MediaLoadingBehaviour>();
    loading.object().add<LoadingSpin>();
}

void add_comfort_ground() {
    constexpr float eye_height = 1.6f, metres_across = 5;
    SceneObject& ground = SceneObject::create("SickReliefGround");
    ground.set_local_position({0, -eye_height, 0});
    ground.set_local_scale(metres_across / plane_side);
    auto& renderer = ground.add<Renderer>(plane_mesh(), Material::transparent());
    renderer.material().main_texture = resources::load<Texture>("Textures/comfort_ground");
    ground.add<PelloraSickReliefGlobalGround>();
}

void build_cinema() {
    auto& cinema = SceneObject::create("Cinema").add<pellora_cinema>();
    cinema.object().add<LogUpdateBehaviour>();
    const Rig rig = add_rig(cinema);
    cinema.head_component = &rig.head;

    cinema.root_touch_object = &SceneObject::create("RootTouch");
    cinema.root_touch_object->add<OberlakeTouchLookRoot>();
    cinema.root_object = &cinema.root_touch_object->add_child("Root");
    cinema.yaw_object = &cinema.root_object->add_child("Yaw");
    cinema.pitch_object = &cinema.yaw_object->add_child("Pitch");
    cinema.roll_object = &cinema.pitch_object->add_child("Roll");
    add_comfort_ground();

    SceneObject& view = rig.view.add_child("InView");
    view.add<FollowZoom>();
    add_shared_hotspot_panel(view).set_local_position({0, 0, overlay_depth});
    add_overlays(add_view_canvas(view, "Overlays"));

    SceneObject& captions = add_view_canvas(view, "Captions");
    captions.set_local_position({0, 0, overlay_depth});
    captions.add<FitView>();
    add_timed_views(captions);
    cinema.qrcode_object = &add_qrcode_view(captions);
}

/// A ring that fades out behind its head.
std::shared_ptr<Texture> paint_loading_ring() {
    constexpr float radius = 64, middle = 52, half_width = 6;
    Bitmap picture(Size(2 * radius), theme::accent_bright.with_alpha(0));
    Painter(picture)
        .shade([](Vec2 pixel) {
            const Vec2 from_centre = pixel - radius;
            const float cover = clamp01(half_width + 0.5f - std::abs(glm::length(from_centre) - middle));
            const float turn = glm::fract(glm::degrees(std::atan2(from_centre.x, from_centre.y)) / 360);
            return theme::accent_bright.with_alpha(cover * turn * turn);
        })
        .circle({radius, radius + middle}, half_width, theme::accent_bright);
    return Texture::create(std::move(picture));
}

/// A dark disc with a grid, fading towards its rim.
std::shared_ptr<Texture> paint_comfort_ground() {
    constexpr float radius = 256, cell = 51.2f;
    Bitmap picture(Size(2 * radius), theme::surface.with_alpha(0));
    Painter(picture).shade([](Vec2 pixel) {
        const Vec2 to_line = glm::abs(glm::fract(pixel / cell + 0.5f) - 0.5f) * cell;
        const float line = clamp01(1.5f - std::min(to_line.x, to_line.y));
        const float fade = 1 - glm::smoothstep(0.6f * radius, radius, glm::length(pixel - radius));
        return mix(theme::surface, theme::accent_bright, line).with_alpha(0.7f * fade);
    });
    return Texture::create(std::move(picture));
}

/// The thumbnail of a video scene that has no picture of its own: a film icon on the backdrop, in the shape of a frame.
std::shared_ptr<Texture> paint_video_thumbnail() {
    const Vec2 size(256, 144);
    Bitmap picture(Size(size), theme::backdrop_bottom);
    Painter(picture)
        .shade([&](Vec2 pixel) { return mix(theme::backdrop_bottom, theme::backdrop_top, pixel.y / size.y); })
        .icon("movie", size / 2.0f, 72, theme::text_muted);
    return Texture::create(std::move(picture));
}

}  // namespace

DEFINE_SCENE(pellora_cinema::scene_name, build_cinema);
DEFINE_RESOURCE(Texture, "Textures/media_loading", paint_loading_ring);
DEFINE_RESOURCE(Texture, "Textures/comfort_ground", paint_comfort_ground);
DEFINE_RESOURCE(Texture, "Textures/nofilter/icons/icon_video", paint_video_thumbnail);
DEFINE_RESOURCE(Font, "Fonts/Arial Unicode Dynamic Bold", Font::bold);
DEFINE_RESOURCE(Material, "Materials/unite_color", [] { return Material::create(); });

}  // namespace pellora::content
