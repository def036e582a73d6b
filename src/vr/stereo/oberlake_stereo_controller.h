#pragma once

#include "core/prelude.h"
#include "engine/render/camera.h"
#include "vr/stereo/oberlake.h"

namespace pellora {

class OberlakeEye;
class OberlakeHead;

/// Sits beside a camera. While stereo is on, two eyes draw the halves of the screen in that camera's stead.
class OberlakeStereoController final : public Component {
public:
    /// False draws each eye into a square picture first.
    bool directRender = true;
    /// Scales the distance between the eyes.
    float stereoMultiplier = 1;
    /// 0..1: how far the eyes move forward to show the centre of interest as large as the single view does.
    float matchMonoFOV = 0;
    Handle<SceneObject> centerOfInterest;
    float radiusOfInterest = 0;
    /// Brings the eyes closer together when the centre of interest is too near for comfort.
    bool checkStereoComfort = true;
    /// 0..1: how far the eyes' rectangles shift by the lens offsets, for a camera narrower than the screen.
    float screenParallax = 0;
    /// 0..1: how far those rectangles are pulled towards the middle of the screen.
    float stereoPaddingX = 0, stereoPaddingY = 0;

    Camera& camera() const { return object().get_or_add<Camera>(); }
    std::vector<OberlakeEye*> Eyes() const;
    OberlakeHead* Head() const;

    struct Adjustment {
        float ipd_scale;
        /// Along the view.
        float eye_offset;
    };
    /// `proj11` is the vertical scale of the eye's projection, `z_scale` that of its object.
    Adjustment ComputeStereoAdjustment(float proj11, float z_scale) const;

protected:
    void awake() override { AddStereoRig(); }
    void start() override { start_routine(end_frames()); }
    void pre_cull() override;

private:
    void AddStereoRig();
    /// An eye camera below this one, which draws only when told to.
    void CreateEye(Oberlake::Eye side);
    Routine end_frames();

    bool renderedStereo_ = false;
};

/// Keeps a flare at the same great distance from whichever eye draws it.
class OberlakeStereoLensFlare final : public Component {
public:
    /// As a fraction of the far plane.
    float range = 0.75f;

protected:
    void will_render(Camera& camera) override;
};

}  // namespace pellora
