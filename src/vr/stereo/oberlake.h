#pragma once

#include "core/prelude.h"

namespace pellora {

class OberlakeUILayer;

/// The root of a screen's stereo rig for phone viewers. It tracks nothing and draws no eye itself: it holds the
/// frame's matrices for the head and the eyes, and ends each frame with the line between the two halves.
class Oberlake final : public Component {
public:
    enum class Eye { Left, Right };

    /// Distances are metres.
    static constexpr float NOMINAL_IPD = 0.06f;
    static constexpr float MinimumComfortDistance = 1, MaximumComfortDistance = 100000;

    /// The root whose `init` ran last; null when there is none.
    static Oberlake* SDK();

    bool vrModeEnabled = true;
    bool use_distortion_correction = true;
    /// Of the root's own projections: the vertical field of view, and the distance at which they converge.
    float mockFieldOfView = 77, zeroParallaxDistance = 0.308f;

    // Built by `UpdateState`.
    Mat4 headView, leftEyeView, rightEyeView, leftEyeProj, rightEyeProj;
    Quat HeadRotation;

    /// Makes this the `SDK`, unless its object is inactive. Set the two switches first.
    void init();
    bool did_init() const { return did_init_; }

    /// Builds the matrices, once in a frame.
    void UpdateState();
    const Mat4& EyeView(Eye eye) const { return eye == Eye::Right ? rightEyeView : leftEyeView; }
    /// From the middle of the head.
    Vec3 EyeOffset(Eye eye) const { return EyeView(eye)[3]; }
    /// What the eye sees through the viewer's lens, or with `corrected` the same field on the screen itself.
    Mat4 Projection(Eye eye, bool corrected) const;

    /// Where the gaze meets the GUI, in pixels, and whether it clicks there. The GUI takes its pointer from the mouse
    /// alone, so these go no further.
    void InjectMouseMove(int x, int y) {}
    void InjectMouseClick(int x, int y) {}

    // The viewer's own signals. They show from the next frame on, a trigger for that frame only.
    void OnInsertedIntoOberlakeInternal() { newInOberlake_ = true; }
    void OnRemovedFromOberlakeInternal() { newInOberlake_ = false; }
    void OnOberlakeTriggerInternal() { newOberlakeTriggered_ = true; }
    bool InOberlake() const { return inOberlake_; }
    bool OberlakeTriggered() const { return oberlakeTriggered_; }

private:
    Routine end_frames();

    static inline Handle<Oberlake> sdk_;

    std::shared_ptr<OberlakeUILayer> uiLayer_;
    bool did_init_ = false, updated_ = false;
    bool inOberlake_ = false, newInOberlake_ = false;
    bool oberlakeTriggered_ = false, newOberlakeTriggered_ = false;
};

}  // namespace pellora
