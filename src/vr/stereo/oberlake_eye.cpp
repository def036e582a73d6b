/*
 * Draws one eye of the stereo picture and corrects it for the viewer's lens. Render copies the
 * controller's camera, places the eye, hands the lens to the shaders as globals and then draws,
 * either directly or through a square texture. The steps depend on their order, since the lens
 * values are computed from the viewport and position set just before. The undistortion effect
 * decides separately, in late_update, whether the eye's camera carries the correcting material.
 */
#include "vr/stereo/oberlake_eye.h"

#include "core/core.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "vr/stereo/oberlake_device_info.h"
#include "vr/stereo/oberlake_head.h"
#include "vr/stereo/oberlake_stereo_controller.h"
#include "vr/vr_utils.h"

namespace pellora {
namespace {

constexpr const char* undistortion_shader = "Oberlake/Radial Undistortion";

VRUtils::VREye to_vr_eye(Oberlake::Eye eye) {
    return eye == Oberlake::Eye::Left ? VRUtils::VREye::Left : VRUtils::VREye::Right;
}

/// The left eye's share of the controller's rectangle.
Rect left_viewport(const OberlakeStereoController& controller) {
    Rect rect = controller.camera().viewport;
    const Vec2 padding{clamp01(controller.stereoPaddingX), clamp01(controller.stereoPaddingY)};
    // Padding of 0 leaves the centre where it is, and 1 moves it to the middle of the window.
    rect = Rect::around(glm::mix(rect.centre(), Vec2(0.5f), padding), rect.size());

    // Narrows the rectangle and maps its x from the range 0..1 - width to 0..0.5 - width, so that
    // it fits the left half. A full width of 1 becomes 0.5 at x 0. A centred width of 0.5 becomes
    // about 0.344 at x 0.078, centred on 0.25.
    const float width = glm::smoothstep(0.0f, 1.0f, (rect.width + 1) / 2) - 0.5f;
    rect.x += (rect.width - width) / 2;
    rect.width = width;
    rect.x *= (0.5f - width) / (1 - width);
    return rect;
}

}  // namespace

// The search begins at the parent, so a controller on the eye's own object does not count. An eye
// without a parent has none.
OberlakeStereoController* OberlakeEye::Controller() const {
    const SceneObject* parent = object().parent();
    return parent ? parent->get_in_parents<OberlakeStereoController>() : nullptr;
}

OberlakeHead* OberlakeEye::Head() const {
    return object().get_in_parents<OberlakeHead>();
}

void OberlakeEye::start() {
    if (!Controller()) {
        log::error("OberlakeEye must be child of a OberlakeStereoController.");
        return set_enabled(false);
    }
    if (Core::get_instance().use_distortion_correction) object().get_or_add<OberlakeRadialUndistortionEffect>();
}

void OberlakeEye::CopyCameraAndMakeSideBySide(const OberlakeStereoController& controller, Vec2 parallax) {
    const bool right = eye == Oberlake::Eye::Right;
    Camera& own = camera();
    own.copy_settings(controller.camera());
    own.culling_mask = VRUtils::eye_mask(own.culling_mask, to_vr_eye(eye));

    object().set_local_position({controller.stereoMultiplier * Oberlake::NOMINAL_IPD * (right ? 0.5f : -0.5f), 0, 0});
    object().set_local_rotation({});
    // Render reads the world scale after this reset, so it gets the scale of the objects above the
    // eye alone.
    object().set_local_scale(1);

    own.viewport = left_viewport(controller);
    if (right) own.viewport.x += 0.5f;
    // A controller that spans the full width gets no shift, and its eyes keep their exact halves.
    if (controller.camera().viewport.width < 1) {
        const Vec2 shift = parallax * Vec2(-0.25f, -0.5f) * clamp01(controller.screenParallax);
        own.viewport.x += shift.x;
        own.viewport.y += shift.y;
    }
}

void OberlakeEye::Render() {
    const OberlakeStereoController* controller = Controller();
    const Oberlake* sdk = Oberlake::SDK();
    if (!controller || !sdk) return;

    // The lens's projection only steers the eye and the correction; the camera keeps the controller's field of view.
    const Mat4 lens = sdk->Projection(eye, false);
    CopyCameraAndMakeSideBySide(*controller, lens[2]);
    const auto [ipd_scale, eye_offset] = controller->ComputeStereoAdjustment(lens[1][1], object().world_scale().z);
    // Replaces the plain half-distance position set by CopyCameraAndMakeSideBySide with the
    // adjusted one.
    object().set_local_position(ipd_scale * sdk->EyeOffset(eye) + eye_offset * axis::forward);

    if (sdk->use_distortion_correction) set_lens_globals(*sdk, ipd_scale);
    VRUtils::set_shader_eye(to_vr_eye(eye));
    controller->directRender ? camera().render() : render_through_square();
}

Vec4 OberlakeEye::FixProjection(const Mat4& projection, float ipd_scale) const {
    const Rect viewport = camera().viewport;
    // For an eye's full half, 0.5 by 1, the factor height / width / 2 is 1 and the horizontal
    // scale is unchanged.
    const Vec2 scale{projection[0][0] * viewport.height / viewport.width / 2, projection[1][1]};
    // For an eye moved only sideways this is (±ipd_scale, 0): the horizontal offset is scaled by
    // ipd_scale and the vertical one drops out.
    const Vec2 outwards = normalized({Vec2(object().local_position()), 0}) * ipd_scale;
    const Vec2 offset = Vec2(projection[2]) * glm::abs(outwards);
    return Vec4(scale, offset - 1.0f) / 2.0f;
}

void OberlakeEye::set_lens_globals(const Oberlake& sdk, float ipd_scale) const {
    const OberlakeProfile::Device& viewer = OberlakeDeviceInfo::get_instance().profile.device;
    set_shader_global("_Projection", FixProjection(sdk.Projection(eye, false), ipd_scale));
    set_shader_global("_Unprojection", FixProjection(sdk.Projection(eye, true), ipd_scale));
    set_shader_global("_Undistortion", Vec4(viewer.inverse.k1, viewer.inverse.k2, 0, 0));
    set_shader_global("_Distortion", Vec4(viewer.distortion.k1, viewer.distortion.k2, 0, 0));
}

void OberlakeEye::render_through_square() {
    Camera& own = camera();
    const Rect pixels = own.pixel_rect();
    // At least one pixel, so that a viewport without height still yields a texture. The square is
    // made anew only when this size changes.
    const Size size{std::max(1, static_cast<int>(pixels.height))};
    if (!square_ || square_->size() != size) square_ = Texture::render_target(size);

    const auto destination = std::exchange(own.target, square_);
    // The camera must fill the whole square, so `pixels` is read before this. The viewport is not
    // put back, as the next Render sets it again.
    own.viewport = {0, 0, 1, 1};
    own.render();
    own.target = nullptr;

    // The two squares meet at the centre line.
    const float x = eye == Oberlake::Eye::Right ? pixels.x : pixels.x + pixels.width - pixels.height;
    const auto previous = graphics::target();
    graphics::set_target(destination);
    graphics::draw_texture({x, pixels.y, pixels.height, pixels.height}, square_);
    graphics::set_target(previous);
}

void OberlakeRadialUndistortionEffect::awake() {
    // Without the shader material_ stays null, so late_update sets no effect whatever the switches
    // say.
    if (!Shader::find(undistortion_shader)) return log::warning("Radial Undistortion disabled: shader not found.");
    material_ = Material::create(undistortion_shader);
}

void OberlakeRadialUndistortionEffect::late_update() {
    // Without the root's consent the eyes do not tell the shader of the lens.
    const Oberlake* sdk = Oberlake::SDK();
    const bool wanted = !disabled && sdk && sdk->use_distortion_correction;
    object().get_or_add<Camera>().post_effect = wanted ? material_ : nullptr;
}

}  // namespace pellora
