#include "content/vr/pointers.h"

#include "content/kit/theme.h"
#include "core/core.h"
#include "engine/assets/painter.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"
#include "engine/render/renderer.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "input/focus/focus_behaviour.h"
#include "input/focus/focus_button_companions.h"
#include "input/focus/focus_data_manager.h"
#include "input/pointer/pointer_behaviours.h"
#include "vr/crosshair.h"
#include "vr/touch_look.h"
#include "vr/vr_utils.h"

namespace pellora::content {
namespace {

using Hand = HeadsetRuntime::Hand;

constexpr const char* crosshair_texture = "Textures/crosshair";

// Lengths are metres.
constexpr float crosshair_distance = 10, nearest_crosshair = 0.1f, crosshair_size = 0.42f, gaze_ring_size = 1;
constexpr float laser_width = 0.004f, reticle_size = 0.6f, hit_marker_size = 0.16f;

/// A white ring with a dark rim, which shows on any picture and hides nothing of what it points at.
std::shared_ptr<Texture> paint_crosshair() {
    Bitmap bitmap({64, 64}, Color::clear);
    Painter(bitmap).ring(Vec2(32), 31, 13, Color::black.with_alpha(0.35f)).ring(Vec2(32), 28, 7, Color::white);
    return Texture::create(std::move(bitmap));
}

void add_gaze_ring(SceneObject& canvas) {
    constexpr float units = 100;
    SceneObject& ring = canvas.add_child("Loading");
    ring.add<RectTransform>().size_delta = Vec2(units);
    ring.set_local_scale(gaze_ring_size / units);

    auto& image = ring.add<Image>();
    image.color = theme::accent_bright;
    image.corner_radius = Image::round;
    image.border_width = 12;
    image.fill = Image::Fill::Radial;
    image.fill_amount = 0;
    ring.add<FocusButtonLoadingBehaviour>();
}

/// Stands a headset's crosshair where the gaze meets what it hits, as the hit marker does, so that both eyes see the
/// two at one depth; at its own distance while the gaze meets nothing. Its size to the eye stays the same.
class CrosshairDepth final : public Component {
protected:
    void start() override { scale_ = object().local_scale(); }

    void late_update() override {
        if (!Core::get_instance().is_gearvr()) return;
        const FocusDataManager* manager = FocusDataManager::get_instance();
        const SceneObject* head = object().parent();
        float depth = crosshair_distance;
        if (manager && head && !manager->geometry_hits_primary.empty()) {
            const Vec3 point = manager->get_closest_hit(FocusDataManager::primary).point;
            depth = std::max(glm::dot(point - head->position(), head->forward()), nearest_crosshair);
        }
        object().set_local_position(axis::forward * depth);
        object().set_local_scale(scale_ * (depth / crosshair_distance));
    }

private:
    Vec3 scale_{1};
};

SceneObject& add_crosshair(SceneObject& head, std::string name, int layer) {
    SceneObject& holder = head.add_child(std::move(name));
    holder.layer = layer;
    auto& canvas = holder.add<Canvas>(Canvas::Mode::World);
    canvas.depth_test = false;
    canvas.sorting_order = crosshair_order;
    holder.set_local_position(axis::forward * crosshair_distance);
    holder.set_local_scale(OberlakeTouchPinch::focus_scale(CameraSettings().field_of_view));
    holder.add<FocusPlatformBehaviour>();
    holder.add<CrosshairDepth>();

    SceneObject& crosshair = holder.add_child("Crosshair");
    crosshair.add<RectTransform>().size_delta = Vec2(crosshair_size);
    crosshair.add<RawImage>().texture = resources::load<Texture>(crosshair_texture);
    crosshair.add<CrosshairBehaviour>();
    add_gaze_ring(holder);
    return holder;
}

/// A rod with round ends.
void append_limb(MeshData& mesh, Vec3 from, Vec3 to, float thickness) {
    const Quat along = look_rotation(to - from) * euler(90, 0, 0);
    mesh.append(Mesh::cylinder()->data(),
                trs((from + to) / 2.0f, along, {thickness, glm::distance(from, to), thickness}));
    for (const Vec3& end : {from, to}) mesh.append(Mesh::sphere()->data(), trs(end, {}, Vec3(thickness)));
}

SceneObject& add_rimmed(SceneObject& parent, std::string name, MeshData mesh, Color color, Color rim) {
    auto material = Material::create("Rim");
    material->color = color;
    material->uniforms["_RimColor"] = rim.vec4();
    SceneObject& object = parent.add_child(std::move(name));
    object.add<Renderer>(Mesh::create(std::move(mesh)), std::move(material));
    return object;
}

SceneObject& add_glowing(SceneObject& parent, std::string name, const Mesh& shape, const Mat4& placement, Color color) {
    MeshData mesh;
    mesh.append(shape.data(), placement);
    auto material = Material::transparent();
    material->color = color;
    material->queue = Material::overlay_queue;
    SceneObject& object = parent.add_child(std::move(name));
    object.add<Renderer>(Mesh::create(std::move(mesh)), std::move(material));
    return object;
}

}  // namespace

DEFINE_RESOURCE(Texture, crosshair_texture, paint_crosshair);
DEFINE_RESOURCE(AudioClip, "Voices/Processors/ProcessorPlay", [] { return Synth().melody({72, 79}, 0.12f).clip(); });

std::array<SceneObject*, 2> add_crosshairs(SceneObject& head) {
    return {&add_crosshair(head, "CrosshairLeft", VRUtils::left_eye_layer_id),
            &add_crosshair(head, "CrosshairRight", VRUtils::right_eye_layer_id)};
}

void add_controller(SceneObject& anchor, Hand side) {
    MeshData body;
    append_limb(body, {0, -0.035f, -0.1f}, {0, -0.004f, -0.02f}, 0.028f);
    body.append(Mesh::sphere()->data(), trs({0, 0, -0.018f}, {}, {0.042f, 0.024f, 0.05f}));
    add_rimmed(anchor, "Remote", std::move(body), theme::surface.with_alpha(1), theme::text_muted);

    auto& collider = anchor.add<PelloraPointerCollider>();
    collider.right = side == Hand::Right;
    collider.laser_object =
        &add_glowing(anchor, "Laser", *Mesh::cube(), trs(axis::forward / 2.0f, {}, {laser_width, laser_width, 1}),
                     theme::accent_bright.with_alpha(0.7f));
    collider.reticle_object = &add_glowing(anchor, "Reticle", *Mesh::sphere(), trs({}, {}, Vec3(reticle_size)),
                                           Color::white.with_alpha(0.55f));
}

SceneObject& add_hand(SceneObject& anchor, Hand side) {
    const Vec3 mirror{side == Hand::Right ? 1 : -1, 1, 1};
    MeshData mesh;
    const auto limb = [&](Vec3 from, Vec3 to, float thickness) {
        append_limb(mesh, from * mirror, to * mirror, thickness);
    };

    limb({0.024f, -0.036f, -0.085f}, {0.04f, -0.06f, -0.16f}, 0.048f);
    limb({0.012f, -0.012f, -0.095f}, {-0.004f, 0.014f, -0.04f}, 0.019f);
    // The fingers curl around the remote, one behind the other.
    for (int finger = 0; finger < 4; ++finger) {
        const Vec3 root = Vec3(0, -0.014f, -0.034f) + Vec3(0, -0.007f, -0.018f) * static_cast<float>(finger);
        const Vec3 knuckle = root + Vec3(0.026f, -0.012f, 0.004f);
        limb({0.026f, -0.036f, -0.088f}, knuckle, 0.02f);
        limb(knuckle, root + Vec3(-0.018f, -0.018f, 0), 0.017f);
    }

    SceneObject& hand = add_rimmed(anchor, "Hand", std::move(mesh), theme::raised, theme::accent_bright);
    hand.add<PelloraHandEnabler>();
    return hand;
}

SceneObject& add_hit_marker(SceneObject& parent) {
    SceneObject& marker =
        add_glowing(parent, "HitMarker", *Mesh::quad(), trs({0, 0.005f, 0}, euler(90, 0, 0), Vec3(hit_marker_size)),
                    theme::accent_bright);
    marker.get<Renderer>()->material().main_texture = resources::load<Texture>(crosshair_texture);
    marker.set_active(false);
    return marker;
}

}  // namespace pellora::content
