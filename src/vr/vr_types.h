#pragma once

namespace pellora::VRUtils {

/// How a picture or video is laid out, which decides the screen that it is shown on.
enum class VRType {
    Single,
    Single180,
    LeftRight,
    TopBottom,
    Spherical,
    LeftRight180,
    TopBottom180,
    LeftRightSpherial,
    TopBottomSpherial,
    SphericalFacebook,
    SphericalFacebookDual,
    SphericalCube,
    SphericalPyramid,
    cubic_3d_sbs,
    cubic_3d_stack,
    fisheye_dual,
    fisheye_dual_180,
};

/// `Rich` filters the motion sensors, `RichRollKiller` also drops the roll, `Simple` takes the gyroscope's attitude.
enum class VRHeadTrakingMode { Rich, RichRollKiller, Simple, Nothing };

}  // namespace pellora::VRUtils
