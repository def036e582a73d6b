// The buttons of markers and of the player's own menus.

#include <algorithm>

#include "content/kit/kit.h"
#include "content/player/marker_parts.h"
#include "engine/assets/painter.h"
#include "engine/base/time.h"
#include "engine/physics/collider.h"
#include "engine/reflect/reflect.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"
#include "input/focus/focus_button_behaviour.h"
#include "input/focus/focus_button_companions.h"
#include "player/markers/hotspot_holder.h"

namespace pellora::content {
namespace {

/// Records size an icon to 160 units. At this scale it is as wide as the sphere that catches the pointer.
constexpr float icon_scale = 0.5f, icon_side = 160, pointer_radius = icon_side * icon_scale / 2;
constexpr float ring_width = 6, ring_gap = 3, label_gap = 15, label_width = 260;
constexpr float glow_seconds = 0.12f, focused_scale = 1.08f, idle_ring_opacity = 0.25f;
const Vec2 label_padding{12, 4};

/// What one eye sees of a marker.
struct MarkerFace {
    Handle<SceneObject> canvas;
    Handle<RawImage> icon, circle;
    Handle<Text> label, label_shadow;
};

/// The receiver of a marker's button: keeps ring and label around the icon, whatever size a record gives that.
class MarkerLook final : public Component {
public:
    std::vector<MarkerFace> faces;

    void OnFocus(FocusData& focus) {
        const float step = time::delta() / glow_seconds;
        glow_ = clamp01(glow_ + (focus.is_active() ? step : -step));
        for (const MarkerFace& face : faces) face.circle->object().send_message("OnFocus", &focus);
    }

protected:
    void late_update() override {
        for (const MarkerFace& face : faces) lay_out(face);
    }

private:
    void lay_out(const MarkerFace& face) const {
        face.icon->object().set_local_scale(icon_scale * glm::mix(1.0f, focused_scale, glow_));
        face.circle->object().set_local_scale(glm::mix(1.0f, focused_scale, glow_));
        face.circle->color.a = glm::mix(idle_ring_opacity, 0.9f, glow_);

        const Vec2 icon = face.icon->rect().size() * icon_scale;
        face.circle->rect().set_size(Vec2(std::max(icon.x, icon.y) + 2 * (ring_gap + ring_width)));

        const Vec2 top{0, -icon.y / 2 - label_gap};
        const Vec2 size = face.label->text.empty() ? Vec2() : face.label->measure(label_width) + 2.0f * label_padding;
        for (Text* text : {face.label, face.label_shadow}) {
            kit::place(text->object(), {kit::anchor::centre, kit::anchor::centre, kit::anchor::top, top, size});
        }
        face.label_shadow->object().get<Image>()->color = plate_behind(face.label->color).with_alpha(0.78f);
    }

    /// Eases from 0 to 1 as the marker gains the focus.
    float glow_ = 0;
};
REFLECT(MarkerLook, Object, METHOD(OnFocus));

std::shared_ptr<Texture> paint_focus_ring() {
    constexpr float radius = 128, thickness = 14;
    Bitmap picture(Size(2 * radius), Color::white.with_alpha(0));
    Painter(picture).ring(Vec2(radius), radius - 1, thickness, Color::white);
    return Texture::create(std::move(picture));
}

/// A ring that lights up while the marker has the focus, and over it the arc that a gaze fills.
RawImage& add_focus_ring(SceneObject& canvas) {
    RawImage& track = kit::picture(canvas, "circle", kit::at({}, {}), RawImage::Fit::Stretch);
    track.texture = resources::load<Texture>("Textures/focus_ring");

    Image& arc = kit::shape(track.object(), "fill", kit::fill(-1), theme::accent_bright, Image::round);
    arc.border_width = ring_width + 1;
    arc.fill = Image::Fill::Radial;
    arc.fill_amount = 0;
    arc.object().add<FocusButtonCircleFillBehaviour>();

    auto& ring = track.object().add<FocusButtonCircleRawImageBehaviour>();
    ring.ratio = 0;
    ring.other_receiver = &arc.object();
    return track;
}

MarkerFace add_face(SceneObject& parent, std::string name) {
    MarkerFace face;
    face.canvas = &parent.add_child(std::move(name));
    kit::canvas(*face.canvas, Canvas::Mode::World);

    face.icon = &kit::picture(*face.canvas, "icon", kit::at({}, Vec2(icon_side)), RawImage::Fit::Stretch);
    face.circle = &add_focus_ring(*face.canvas);

    // The label's shadow is a plate; the copy of the text on it only takes part in the layout.
    SceneObject& plate = kit::shape(*face.canvas, "label_shadow", kit::at({}, {}), Color::clear, 14).object();
    face.label_shadow = &plate.add<Text>();
    face.label_shadow->color = Color::clear;
    face.label = &kit::group(*face.canvas, "label", kit::at({}, {})).add<Text>();
    return face;
}

HotspotHolder& build_marker(SceneObject& root) {
    root.add<SphereCollider>().radius = pointer_radius;
    SceneObject& receiver = root.add_child("Receiver");
    root.add<FocusButtonBehaviour>().receiver = &receiver;
    receiver.add<FaceViewer>();
    // Nothing clicks it: it is what the marker's record is bound to.
    receiver.add<Button>().interactable = false;

    const MarkerFace left = add_face(receiver, "canvas"), right = add_face(receiver, "right_canvas");
    receiver.add<MarkerLook>().faces = {left, right};

    auto& holder = root.add<HotspotHolder>();
    std::tie(holder.canvas, holder.icon, holder.circle, holder.label, holder.label_shadow) =
        std::tie(left.canvas, left.icon, left.circle, left.label, left.label_shadow);
    std::tie(holder.right_canvas, holder.right_icon, holder.right_circle, holder.right_label,
             holder.right_label_shadow) =
        std::tie(right.canvas, right.icon, right.circle, right.label, right.label_shadow);
    return holder;
}

void build_hotspot(SceneObject& root) {
    HotspotHolder& holder = build_marker(root);
    holder.icon->texture = resources::load<Texture>("files/nofilter/hotspot_icon");
    holder.right_canvas->set_active(false);
}

void build_input(SceneObject& root) {
    const HotspotHolder& holder = build_marker(root);
    // An input writes its target value there, which would give the answer away.
    for (Text* text : {holder.label, holder.label_shadow, holder.right_label, holder.right_label_shadow}) {
        text->object().set_active(false);
    }
    // For an input that brings no icons of its own.
    holder.icon->texture = holder.right_icon->texture = kit::badge_texture("touch_app");
}

// Menu buttons show their picture on a plane, which their makers scale to about 120 by 60 units.

/// Keeps the proportions of the picture on its plane, by making the plane narrower or lower than it was asked to be.
class KeepProportions final : public Component {
protected:
    void start() override { asked_ = object().local_scale(); }
    void late_update() override {
        const auto& picture = object().get<Renderer>()->material().main_texture;
        if (!picture) return;
        const Vec2 pixels = picture->size();
        const Vec2 fitted = pixels * std::min(asked_.x / pixels.x, asked_.z / pixels.y);
        object().set_local_scale({fitted.x, asked_.y, fitted.y});
    }

private:
    Vec3 asked_;
};

Renderer& add_plane(SceneObject& parent, Vec3 scale, float depth) {
    SceneObject& plane = parent.add_child("Plane");
    plane.set_local_position({0, 0, depth});
    plane.set_local_rotation(euler(-90, 0, 0));
    plane.set_local_scale(scale);
    return plane.add<Renderer>(plane_mesh(), Material::transparent());
}

void build_picture_button(SceneObject& root) {
    const Vec2 tile_size{136, 76}, frame_size = tile_size + 2 * (ring_gap + ring_width);
    const Vec2 label_size{100, 16};
    constexpr float label_scale = 1.5f, label_margin = 2;
    root.add<FaceViewer>();
    root.add<SphereCollider>().radius = tile_size.x * 0.4f;

    // Planes are drawn over canvases of a lower order. The label hangs below the frame that fills, not under it.
    SceneObject& canvas = root.add_child("canvas");
    kit::canvas(canvas, Canvas::Mode::World).sorting_order = -1;
    const float label_y = -frame_size.y / 2 - label_margin - label_scale * label_size.y / 2;
    Text& label = kit::label(canvas, "label", "", kit::at({0, label_y}, label_size));
    label.object().set_local_scale(label_scale);
    label.overflow = Text::Overflow::Ellipsis;
    label.outline_color = theme::text_halo;

    SceneObject& receiver = root.add_child("Receiver");
    kit::canvas(receiver, Canvas::Mode::World).sorting_order = -1;
    receiver.rect()->set_size(frame_size);
    auto& frame = receiver.add<Image>();
    frame.color = theme::accent_bright;
    frame.corner_radius = theme::control_radius + ring_gap + ring_width;
    frame.border_width = ring_width;
    frame.fill = Image::Fill::Radial;
    receiver.add<FocusButtonCircleFillBehaviour>();
    add_plane(receiver, Vec3(tile_size.x, 1, tile_size.y) / plane_side, 0).material().main_texture =
        resources::load<Texture>("Textures/menu_tile");

    Renderer& icon = add_plane(root.add_child("GameObject"), {6, 1, 6}, -2);
    icon.material().queue += 1;
    icon.object().add<KeepProportions>();
    root.add<FocusButtonDependOnOtherBehaviour>().receiver = &receiver;
}

std::shared_ptr<Texture> paint_menu_tile() {
    Bitmap picture({272, 152}, theme::surface.with_alpha(0));
    Painter(picture).rect({0, 0, 272, 152}, theme::surface, 2 * theme::control_radius);
    return Texture::create(std::move(picture));
}

}  // namespace

DEFINE_RESOURCE(Texture, "Textures/focus_ring", paint_focus_ring);
DEFINE_RESOURCE(Texture, "Textures/menu_tile", paint_menu_tile);

DEFINE_TEMPLATE("Prefabs/FocusButtonPelloraLink", build_marker);
DEFINE_TEMPLATE("Prefabs/FocusButtonPelloraHotspot", build_hotspot);
DEFINE_TEMPLATE("Prefabs/FocusButtonPelloraInput", build_input);
DEFINE_TEMPLATE("Prefabs/FocusButtonPelloraButton", build_picture_button);
DEFINE_TEMPLATE("Prefabs/FocusButtonPelloraImage", build_picture_button);

}  // namespace pellora::content
