#pragma once

#include "core/prelude.h"

namespace pellora {

/// How a scene's picture is laid out, and which screen shows it to which eye.
struct VRUtils {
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
    enum class VREye { Left, Right };
    enum class VRHeadTrakingMode {
        /// The orientation filter.
        Rich,
        /// The same, with the horizon kept level.
        RichRollKiller,
        /// The platform's own attitude.
        Simple,
        Nothing,
    };

    /// What lies on these layers is seen by one eye only. The flat view counts as the left eye.
    static constexpr int left_eye_layer_id = 20, right_eye_layer_id = 21;

    /// Guesses the layout from words in the path, else from which halves of `image` look alike.
    static VRType classify(Texture* image, std::string_view path);

    /// Null for a layout that has no screen.
    static std::shared_ptr<Template> load_screen_object(VRType type, VREye eye);

    /// The names are those of the enumerators.
    static std::string to_string(VRType type);
    static std::string to_string(VRHeadTrakingMode mode);
    static std::optional<VRType> get_vr_mode_from_string(std::string_view name);
    /// Of a texture among the resources.
    static std::string get_vr_mode_icon_path(VRType type);

    static bool is_support_distortion_correction();

    /// Of `object` and all below it.
    static void set_layer(SceneObject& object, int layer);

    /// Makes the collider's object a falling body that a hand can pick up.
    static void make_grabbable(Collider& collider);
};

}  // namespace pellora
