#pragma once

#include "core/prelude.h"
#include "vr/stereo/oberlake.h"
#include "vr/stereo/oberlake_profile.h"

namespace pellora {

/// The eyes' projections for one profile. "Distorted" is the field seen through the lens, "undistorted" the same
/// field on the screen.
struct OberlakeVRDevice {
    Mat4 leftEyeDistortedProjection, rightEyeDistortedProjection;
    Mat4 leftEyeUndistortedProjection, rightEyeUndistortedProjection;
    /// In fractions of the screen.
    Rect leftEyeDistortedViewport, rightEyeDistortedViewport;
    Rect leftEyeUndistortedViewport, rightEyeUndistortedViewport;

    void ComputeEyesFromProfile(const OberlakeProfile& profile);
    const Mat4& GetProjection(Oberlake::Eye eye, bool corrected) const;
    /// The eyes follow the head through the stereo root, so the device has no view of its own to update.
    void UpdateView() {}
    static Mat4 MakeProjection(OberlakeProfile::TanAngles field, float near, float far);
};

/// The optics in use; the default profile until one is chosen.
class OberlakeDeviceInfo {
public:
    static OberlakeDeviceInfo& get_instance() { return singleton<OberlakeDeviceInfo>(); }
    OberlakeDeviceInfo() { use(OberlakeProfile::Default()); }

    OberlakeProfile profile;
    OberlakeVRDevice device_instance;

    /// Whether `init` found a description of the viewer, and what that calls it.
    bool found = false;
    std::string vendor, model;
    bool has_magnet = false;
    /// Such as "Screen 110mm x 62mm", once the screen has been measured.
    std::string screen_size_string;

    /// Takes the viewer and the phone that the project names.
    void apply_default();
    /// Takes the viewer that "viewer.toml" in the data folder describes, else as `apply_default`.
    void init();
    /// Measures the screen.
    OberlakeProfile::Screen init_screen();
    /// Dots per inch, of the simulated phone when there is one. Never zero.
    static float screen_density();

    void debug_print() const;

private:
    void use(const OberlakeProfile& chosen);
};

}  // namespace pellora
