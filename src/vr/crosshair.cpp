/*
 * Sets up the crosshair from the project's branding and moves the editor's reticle with the mouse.
 * The crosshair is configured once in `start`, where a missing value leaves the object's own
 * colour, scale or picture in place. The reticle is placed anew in each `update` for as long as it
 * has a camera.
 */
#include "vr/crosshair.h"

#include "core/core.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "model/branding/branding.h"
#include "model/branding_id.h"
#include "model/files/file.h"
#include "vr/vr_utils.h"

namespace pellora {
namespace {

/// From "rgba(255,128,0,0.5)".
std::optional<Color> parse_rgba(const std::string& text) {
    const auto parts = split(replace_all(replace_all(text, "rgba(", ""), ")", ""), ",");
    if (!contains(text, "rgba(") || parts.size() < 4) return std::nullopt;

    const auto r = parse_float(parts[0]), g = parse_float(parts[1]), b = parse_float(parts[2]),
               a = parse_float(parts[3]);
    if (!r || !g || !b || !a) return std::nullopt;
    // Alpha already runs from 0 to 1, so only the colours are divided: the example above gives
    // about 1, 0.5, 0 and 0.5.
    return Color{*r / 255, *g / 255, *b / 255, *a};
}

// With a `stereo_distance` of 10, the left eye's layer gives 10, the right eye's -10 and any other
// layer 0.
float eye_shift(int layer) {
    const float distance = Core::get_instance().stereo_distance;
    if (layer == VRUtils::left_eye_layer_id) return distance;
    return layer == VRUtils::right_eye_layer_id ? -distance : 0;
}

}  // namespace

void CrosshairBehaviour::start() {
    auto& image = object().get_or_add<RawImage>();
    if (const auto color = parse_rgba(PelloraBranding::get_text(branding_id::crosshair_color, "")))
        image.color = *color;
    object().set_local_scale(PelloraBranding::get_float(branding_id::crosshair_scale, object().local_scale().x));
    if (const auto* picture = PelloraBranding::get(branding_id::crosshair_image); picture && picture->file) {
        picture->file->assign_image(image);
    }

    const Vec3 shift{eye_shift(object().layer), 0, PelloraBranding::get_float(branding_id::crosshair_depth, 0)};
    object().set_local_position(object().local_position() + shift);
}

void EditorReticleBehaviour::update() {
    if (!camera) return;
    const Ray ray = camera->screen_ray(input::mouse_position());
    // `depth` is measured along the camera's forward axis, so the reticle moves on a flat plane. A
    // ray 60 degrees off that axis has a dot product of 0.5 and must run 3000 to reach a depth of
    // 1500.
    object().set_position(ray.at(depth / glm::dot(ray.direction, camera->object().forward())));
    object().set_local_scale(scale);
}

}  // namespace pellora
