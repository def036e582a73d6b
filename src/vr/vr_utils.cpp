#include "vr/vr_utils.h"

#include "core/core.h"
#include "core/settings.h"
#include "engine/assets/resources.h"
#include "engine/base/random.h"
#include "engine/host/host.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/template.h"
#include "vr/headset/grabbable.h"

namespace pellora::VRUtils {
namespace {

struct Layout {
    std::string_view name;
    /// Below "Models/screens/".
    std::string_view left_model, right_model;
    std::string_view icon = "single";
};

/// In the order of `VRType`.
constexpr Layout layouts[] = {
    {"Single", "screen_single", "screen_single"},
    {"Single180", "half_sphere", "half_sphere", "single_180"},
    {"LeftRight", "screen_left", "screen_right", "left_right"},
    {"TopBottom", "screen_top", "screen_bottom", "top_bottom"},
    {"Spherical", "sphere", "sphere", "spherical"},
    {"LeftRight180", "half_sphere_left", "half_sphere_right", "left_right_180"},
    {"TopBottom180", "half_sphere_top", "half_sphere_bottom", "top_bottom_180"},
    {"LeftRightSpherial", "", ""},
    {"TopBottomSpherial", "sphere_top", "sphere_bottom", "top_bottom_spherical"},
    {"SphericalFacebook", "spherical_box", "spherical_box"},
    {"SphericalFacebookDual", "spherical_box", "spherical_box"},
    {"SphericalCube", "spherical_box", "spherical_box"},
    {"SphericalPyramid", "spherical_pyramid", "spherical_pyramid"},
    {"cubic_3d_sbs", "cubic_3d_sbs_left", "cubic_3d_sbs_right"},
    {"cubic_3d_stack", "cubic_3d_stack_left", "cubic_3d_stack_right"},
    {"fisheye_dual", "fisheye_dual", "fisheye_dual"},
    {"fisheye_dual_180", "fisheye_dual_180_left", "fisheye_dual_180_right"},
};

/// The devices that cannot take distortion correction.
constexpr std::string_view black_list[] = {"samsung GT-I9100", "samsung GT-I9300", "HUAWEI HUAWEI P6-U06"};

/// How many times more one pair of halves must differ than the other.
constexpr float threshold = 2;
constexpr int sample_count = 300;

constexpr float grabbable_mass = 0.2f;

Layout layout_of(VRType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(layouts) ? layouts[index] : Layout{};
}

std::optional<VRType> classify_path(std::string_view path) {
    const auto has = [path](std::string_view word) { return !word.empty() && contains(path, word); };
    const bool side_by_side = has("SBS") || has("sbs");
    const Settings& settings = Settings::get_instance();

    if (has("360_3D")) return VRType::TopBottomSpherial;
    if (has(settings.provider_keyword_180)) return has("GearVR") ? VRType::TopBottom180 : VRType::LeftRight180;
    if (has(settings.provider_keyword_360)) return VRType::TopBottomSpherial;
    if (has("360")) return has("3D") ? VRType::TopBottomSpherial : VRType::Spherical;
    if (has("180")) return side_by_side ? VRType::LeftRight180 : VRType::Single180;
    if (has("3D")) return side_by_side ? VRType::LeftRight : VRType::TopBottom;
    return std::nullopt;
}

VRType classify_image(const Bitmap& image) {
    if (image.empty()) return VRType::Single;

    const auto color_at = [&](int x, int y) { return Vec3(image.pixel(x, y).vec4()); };
    const Size half = image.size() / 2;
    float across = 0, down = 0;
    for (int i = 0; i < sample_count; ++i) {
        const int x = random::range(0, half.x), y = random::range(0, half.y);
        const Vec3 to_right = color_at(x, y) - color_at(x + half.x, y);
        const Vec3 to_top = color_at(x, y) - color_at(x, y + half.y);
        across += glm::dot(to_right, to_right);
        down += glm::dot(to_top, to_top);
    }
    if (across > down * threshold) return VRType::TopBottom;
    return down > across * threshold ? VRType::LeftRight : VRType::Single;
}

}  // namespace

VRType classify(Texture* image, std::string_view path) {
    if (const auto named = classify_path(path)) return *named;
    return image ? classify_image(image->read_pixels()) : VRType::Single;
}

std::shared_ptr<Template> load_screen_object(VRType type, VREye eye) {
    if (type == VRType::TopBottomSpherial && Core::get_instance().use_shader_dual()) type = VRType::Spherical;
    const Layout layout = layout_of(type);
    const std::string_view model = eye == VREye::Left ? layout.left_model : layout.right_model;
    return model.empty() ? nullptr : resources::load<Template>(concat("Models/screens/", model));
}

std::string to_string(VRType type) {
    return std::string(layout_of(type).name);
}

std::string to_string(VRHeadTrakingMode mode) {
    switch (mode) {
        case VRHeadTrakingMode::Rich: return "Rich";
        case VRHeadTrakingMode::RichRollKiller: return "RichRollKiller";
        case VRHeadTrakingMode::Simple: return "Simple";
        case VRHeadTrakingMode::Nothing: return "Nothing";
    }
    return {};
}

std::optional<VRType> get_vr_mode_from_string(std::string_view name) {
    const auto* found = std::ranges::find(layouts, name, &Layout::name);
    if (found == std::end(layouts)) return std::nullopt;
    return static_cast<VRType>(found - layouts);
}

std::string get_vr_mode_icon_path(VRType type) {
    return concat("Textures/filtered/icons/icon_video_", layout_of(type).icon);
}

bool is_support_distortion_correction() {
    return std::ranges::count(black_list, host::device_name()) == 0;
}

void set_layer(SceneObject& object, int layer) {
    object.walk([layer](SceneObject& each) { each.layer = layer; });
}

std::uint32_t eye_mask(std::uint32_t mask, VREye eye) {
    constexpr std::uint32_t left = 1u << left_eye_layer_id, right = 1u << right_eye_layer_id;
    return eye == VREye::Left ? (mask | left) & ~right : (mask | right) & ~left;
}

void set_shader_eye(VREye eye) {
    set_shader_global("_Eye", static_cast<int>(eye));
}

void make_grabbable(Collider& collider) {
    if (auto* mesh = dynamic_cast<MeshCollider*>(&collider)) mesh->convex = true;

    auto& body = collider.object().get_or_add<RigidBody>();
    body.mass = grabbable_mass;
    body.drag = body.angular_drag = 0;
    body.use_gravity = true;
    body.is_kinematic = false;
    collider.object().add<Grabbable>(collider);
}

}  // namespace pellora::VRUtils
