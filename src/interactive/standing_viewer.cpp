#include "interactive/standing_viewer.h"

#include "engine/render/camera.h"

namespace pellora {

void StandingViewer::live_changed(bool live) {
    live_count_ += live ? 1 : -1;
    const Camera* camera = Camera::main();
    if (!camera) return;
    SceneObject* rig = &camera->object();
    while (rig->parent()) rig = rig->parent();
    const Vec3 place = rig->position();
    rig->set_position({place.x, live_count_ > 0 ? eye_height : 0, place.z});
}

}  // namespace pellora
