#pragma once

#include "core/prelude.h"
#include "vr/vr_types.h"

/// How a scene's picture is laid out, and which screen shows it to which eye.

namespace pellora::VRUtils {

enum class VREye { Left, Right };

/// What lies on these layers is seen by one eye only. The flat view counts as the left eye.
inline constexpr int left_eye_layer_id = 20, right_eye_layer_id = 21;

/// Guesses the layout from words in the path, else from which halves of `image` look alike.
VRType classify(Texture* image, std::string_view path);

/// Null for a layout that has no screen.
std::shared_ptr<Template> load_screen_object(VRType type, VREye eye);

/// The names are those of the enumerators.
std::string to_string(VRType type);
std::string to_string(VRHeadTrakingMode mode);
std::optional<VRType> get_vr_mode_from_string(std::string_view name);
/// Of a texture among the resources.
std::string get_vr_mode_icon_path(VRType type);

bool is_support_distortion_correction();

/// Of `object` and all below it.
void set_layer(SceneObject& object, int layer);
/// A camera's culling mask with that eye's layer shown and the other's hidden.
std::uint32_t eye_mask(std::uint32_t mask, VREye eye);
/// Tells the two-eye shaders which eye is drawn from now on.
void set_shader_eye(VREye eye);

/// Makes the collider's object a falling body that a hand can pick up.
void make_grabbable(Collider& collider);

}  // namespace pellora::VRUtils
