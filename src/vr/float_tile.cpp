/*
 * Eases a tile between its resting pose and a raised one. The pointer events only choose
 * `desired_`; `update` moves the object towards it a little each frame. While the tile is not
 * interactable it heads for the resting pose, but `desired_` is kept, so it rises again if that
 * changes under the pointer.
 */
#include "vr/float_tile.h"

#include "engine/base/time.h"
#include "engine/reflect/reflect.h"
#include "engine/render/camera.h"
#include "engine/scene/rect_transform.h"

namespace pellora {

REFLECT(PelloraFloatTile, Object, FIELD(hoverScale), FIELD(hoverPositionZMeters), FIELD(maximumRotationDegreesCamera),
        FIELD(maximumRotationDegreesPointer), FIELD(interpolationSpeed));

void PelloraFloatTile::OnPointerEnter(const PointerEvent& event) {
    isHovering = true;
    const float unit = GetMetersToCanvasScale();
    // Converts metres to canvas units: at 0.001 metres a unit, 0.225 becomes -225. Without a
    // positive unit the tile does not lift, which also avoids dividing by zero.
    desired_ = {rotation_towards(event.point), unit > 0 ? -hoverPositionZMeters / unit : 0, hoverScale};
}

void PelloraFloatTile::OnPointerExit(const PointerEvent* event) {
    isHovering = false;
    desired_ = {};
}

void PelloraFloatTile::Reset() {
    PelloraBaseTile::Reset();
    if (const SceneObject* parent = object().parent()) object().set_sibling_index(parent->child_count() - 1);
}

Quat PelloraFloatTile::rotation_towards(Vec3 pointer) const {
    const Rect area = object().rect() ? object().rect()->area() : Rect{};
    const bool has_size = area.width > 0 && area.height > 0;
    // From -1 to 1 across the tile.
    const Vec2 offset = has_size ? 2.0f * (Vec2(object().to_local(pointer)) - area.centre()) / area.size() : Vec2();

    const Camera* camera = Camera::main();
    Vec3 sight = camera ? object().to_world({area.centre(), 0}) - camera->object().position() : Vec3();
    // The result is used as a local rotation, so the line of sight has to be in the parent's space
    // too.
    if (const SceneObject* parent = object().parent()) sight = glm::inverse(parent->rotation()) * sight;

    const auto limited = [this](float degrees) {
        // The remainder comes first: 350 degrees becomes -10 and stays within a limit of 15, while
        // clamping 350 directly would turn the tile 15 the other way.
        return std::clamp(std::remainder(degrees, 360.0f), -maximumRotationDegreesCamera, maximumRotationDegreesCamera);
    };
    const Vec3 angles = euler_angles(look_rotation(sight));
    const Vec2 tilt = offset * maximumRotationDegreesPointer;
    // With the pointer at the right edge `offset` is (1, 0), which adds 3 degrees about y; at the
    // top edge it is (0, 1), which takes 3 off x. The tilt is added after the limit, so the total
    // may reach 18.
    return euler(limited(angles.x) - tilt.y, limited(angles.y) + tilt.x, limited(angles.z));
}

void PelloraFloatTile::update() {
    const Pose target = IsInteractable() ? desired_ : Pose{};
    // The share of the remaining way covered in this frame: at speed 8 and 0.025 seconds it is
    // 0.2. The clamp keeps a long frame from overshooting.
    const float step = clamp01(time::delta() * interpolationSpeed);
    const Vec3 position = object().local_position();

    object().set_local_rotation(glm::slerp(object().local_rotation(), target.rotation, step));
    object().set_local_position({position.x, position.y, std::lerp(position.z, target.z, step)});
    object().set_local_scale(glm::mix(object().local_scale(), Vec3(target.scale), step));
}

}  // namespace pellora
