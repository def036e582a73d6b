/*
 * Builds the two eyes and a head in `awake` unless there are eyes already, then lets the eyes draw
 * from the camera's `pre_cull`. That call also switches the camera off, and `end_frames` switches
 * it on again at the end of the frame, so the pair must stay in step through `renderedStereo_`.
 */
#include "vr/stereo/oberlake_stereo_controller.h"

#include "vr/stereo/oberlake_eye.h"
#include "vr/stereo/oberlake_head.h"
#include "vr/stereo/oberlake_skybox_mesh.h"
#include "vr/vr_utils.h"

namespace pellora {

std::vector<OberlakeEye*> OberlakeStereoController::Eyes() const {
    auto eyes = object().get_all_in_children<OberlakeEye>(Include::Inactive);
    // Eyes further down may belong to another controller.
    std::erase_if(eyes, [this](const OberlakeEye* eye) { return eye->Controller() != this; });
    return eyes;
}

OberlakeHead* OberlakeStereoController::Head() const {
    const auto eyes = Eyes();
    return eyes.empty() ? nullptr : eyes.front()->Head();
}

void OberlakeStereoController::AddStereoRig() {
    if (!Eyes().empty()) return;

    CreateEye(Oberlake::Eye::Left);
    CreateEye(Oberlake::Eye::Right);
    // Must follow the eyes, because `Head` asks the first of them.
    if (!Head()) object().add<OberlakeHead>();
    if (camera().is_main) object().get_or_add<OberlakeSkyboxMesh>();
}

void OberlakeStereoController::CreateEye(Oberlake::Eye side) {
    SceneObject& eye = object().add_child(object().name + (side == Oberlake::Eye::Left ? " Left" : " Right"));
    // Off, so that it draws only through `Render`.
    eye.add<Camera>().set_enabled(false);
    eye.add<OberlakeEye>(side).CopyCameraAndMakeSideBySide(*this, {});
}

void OberlakeStereoController::pre_cull() {
    Oberlake* sdk = Oberlake::SDK();
    if (!sdk || !sdk->vrModeEnabled) return;

    sdk->UpdateState();
    camera().set_enabled(false);
    renderedStereo_ = true;
    for (OberlakeEye* eye : Eyes()) eye->Render();
    VRUtils::set_shader_eye(VRUtils::VREye::Left);
}

Routine OberlakeStereoController::end_frames() {
    while (true) {
        co_await end_of_frame();
        // Only undoes what `pre_cull` did: a camera switched off elsewhere stays off.
        if (std::exchange(renderedStereo_, false)) camera().set_enabled(true);
    }
}

OberlakeStereoController::Adjustment OberlakeStereoController::ComputeStereoAdjustment(float proj11,
                                                                                       float z_scale) const {
    Adjustment adjustment{stereoMultiplier, 0};
    if (!centerOfInterest || !centerOfInterest->active_in_hierarchy()) return adjustment;

    const float distance = glm::distance(centerOfInterest->position(), object().position());
    // No larger than the distance, so the root below never gets a negative number.
    const float radius = std::clamp(radiusOfInterest, 0.0f, distance);
    const float scale = proj11 / camera().projection()[1][1];
    // The distance at which the eye sees the sphere of interest as large as the single view does.
    // With a distance of 10, radius 0 and half the projection scale it is 5, so a full
    // `matchMonoFOV` moves the eye forward by 5.
    const float matching = std::sqrt(radius * radius + scale * scale * (distance * distance - radius * radius));
    adjustment.eye_offset = (distance - matching) * clamp01(matchMonoFOV) / z_scale;

    if (checkStereoComfort) {
        // From the moved eye to the near side of the sphere. Within the comfort range the ratio is
        // 1; nearer it falls below 1, and farther it rises above 1 and spreads the eyes.
        const float nearest = (distance - radius) / z_scale - adjustment.eye_offset;
        adjustment.ipd_scale *=
            nearest / std::clamp(nearest, Oberlake::MinimumComfortDistance, Oberlake::MaximumComfortDistance);
    }
    return adjustment;
}

void OberlakeStereoLensFlare::will_render(Camera& camera) {
    // Runs for each camera about to draw, so the flare has no parallax between the eyes.
    object().set_position(camera.object().position() - object().forward() * range * camera.far_clip);
}

}  // namespace pellora
