// The screen meshes around the viewer, one for each eye in stereo.

#include "core/core.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"
#include "player/cinema/cinema.h"
#include "player/scene/media.h"
#include "vr/stereo_manager.h"
#include "vr/vr_utils.h"

namespace pellora {
namespace {

using VRUtils::VREye;
using VRUtils::VRType;

constexpr float screen_scale = 6000;

/// Shifts the picture on a screen up or down.
void offset_mesh(SceneObject& screen, float offset) {
    auto* renderer = screen.get<Renderer>();
    if (offset == 0 || !renderer || !renderer->mesh) return;
    MeshData shifted = renderer->mesh->data();
    for (Vec2& uv : shifted.uvs) uv.y += offset;
    renderer->mesh = Mesh::create(std::move(shifted));
}

SceneObject* create_screen(VRType layout, VREye eye, float v_offset, SceneObject& parent) {
    const auto model = VRUtils::load_screen_object(layout, eye);
    if (!model) return nullptr;
    SceneObject& screen = model->instantiate(&parent);
    offset_mesh(screen, v_offset);
    screen.set_rotation({});
    screen.set_position({});
    screen.set_local_scale(screen_scale);
    return &screen;
}

/// With the two-eye shader there is no right screen, so only the left one's material matters.
std::string_view material_for(VRType layout, const PelloraMedia* media) {
    const Core& core = Core::get_instance();
    if (core.use_shader_dual() && layout == VRType::TopBottomSpherial) {
        const bool is_vive_video = core.is_vive() && media && !media->is_image();
        return is_vive_video ? "Materials/ViveStereoShader" : "Materials/VideoDemoStereoShader";
    }
    return layout == VRType::fisheye_dual ? "Materials/fisheye_dual" : "Materials/unlit";
}

void black_out(SceneObject& screen, std::string_view material_path) {
    for (Renderer* renderer : screen.get_all_in_children<Renderer>(Include::Inactive)) {
        if (auto material = resources::load<Material>(material_path)) renderer->set_material(std::move(material));
        renderer->material().main_texture = resources::load<Texture>("Textures/black");
        renderer->material().color = Color::black;
    }
}

}  // namespace

std::vector<SceneObject*> pellora_cinema::screens() const {
    std::vector<SceneObject*> both{screen_left, screen_right};
    std::erase(both, nullptr);
    return both;
}

void pellora_cinema::prepare_screens(VRType layout, float left_v_offset, float right_v_offset) {
    vr_type = layout;
    screen_left = create_screen(vr_type, VREye::Left, left_v_offset, *roll_object);
    if (is_geometric_stereo()) {
        log::debug("###PelloraMedia.active_media.right_v_offset: ", right_v_offset);
        screen_right = create_screen(vr_type, VREye::Right, right_v_offset, *roll_object);
    }
    apply_black_screens();
}

void pellora_cinema::orient_screens(const PelloraMedia& media) {
    // The picture's centre lies on -x here, so it pitches about z and rolls about x.
    yaw_object->set_local_rotation(euler(0, -media.yaw, 0));
    pitch_object->set_local_rotation(euler(0, 0, -media.pitch));
    roll_object->set_local_rotation(euler(media.roll, 0, 0));
    if (!right_yaw) return;
    // Projects hold the right eye's yaw and pitch the other way round.
    right_yaw->set_local_rotation(euler(0, -media.right_pitch, 0));
    right_pitch->set_local_rotation(euler(0, 0, -media.right_yaw));
    right_roll->set_local_rotation(euler(media.right_roll, 0, 0));
}

void pellora_cinema::destroy_screens() {
    for (SceneObject* screen : screens()) screen->destroy();
    screen_left = screen_right = nullptr;
}

void pellora_cinema::apply_black_screens() {
    log::debug("=== apply_black_screens===");
    apply_stereo_shader();
    separate_eyes(true);
    for (SceneObject* screen : screens()) black_out(*screen, material_for(vr_type, PelloraMedia::active_media));
}

void pellora_cinema::apply_stereo_shader() {
    StereoManager::get_instance().set_stereo(is_stereoscopic() && Core::get_instance().dual_view);
}

bool pellora_cinema::is_stereoscopic() const {
    const Core& core = Core::get_instance();
    if (PelloraMedia* media = PelloraMedia::active_media) return media->is_stereoscopic();
    return is_local_movie_ && (core.is_leftright() || core.is_topbottom());
}

bool pellora_cinema::is_geometric_stereo() const {
    const Core& core = Core::get_instance();
    return is_stereoscopic() && core.dual_view && !core.vr_mode_enabled_platfrom();
}

void pellora_cinema::separate_eyes(bool separate) {
    // A lone screen stays on the layer that both eyes see.
    if (!screen_left || !screen_right) return;
    VRUtils::set_layer(*screen_left, separate ? VRUtils::left_eye_layer_id : 0);
    VRUtils::set_layer(*screen_right, VRUtils::right_eye_layer_id);
    screen_right->set_active(separate);
}

}  // namespace pellora
