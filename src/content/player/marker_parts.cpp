/*
 * Turns objects towards the viewer and supplies the plate colour and plane mesh that markers and
 * panels share.
 */
#include "content/player/marker_parts.h"

#include <cmath>

#include "content/kit/theme.h"
#include "core/core.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"

namespace pellora::content {

void FaceViewer::late_update() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const SceneObject& eye = camera->object();
    // In a window, only what is parallel to it stays round and level towards the edges.
    if (!Core::get_instance().is_vr()) return object().set_rotation(eye.rotation());

    const Vec3 away = normalized(object().position() - eye.position());
    // Beyond about 72 degrees up or down, world up comes close to the line of sight and would
    // leave the roll unsteady, so the eye's own up takes over.
    const bool near_pole = std::abs(away.y) > 0.95f;
    object().set_rotation(look_rotation(away, near_pole ? eye.up() : axis::up));
}

Color plate_behind(Color text) {
    const float luminance = 0.3f * text.r + 0.59f * text.g + 0.11f * text.b;
    // Pure green gives 0.59 and gets the surface colour; pure blue gives 0.11 and gets the text
    // colour.
    return luminance > 0.3f ? theme::surface : theme::text;
}

std::shared_ptr<Mesh> plane_mesh() {
    MeshData plane;
    plane.append(Mesh::quad()->data(), trs({}, euler(90, 0, 0), Vec3(plane_side)));
    return Mesh::create(std::move(plane));
}

}  // namespace pellora::content
