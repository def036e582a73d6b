/*
 * Turns the ways of stating a widget's position into one Place, which place() then writes onto the
 * object's RectTransform, adding one if it is missing.
 */
#include "content/kit/kit.h"

namespace pellora::kit {

Place at(Vec2 position, Vec2 size) {
    return at(anchor::centre, position, size);
}

Place at(Vec2 point, Vec2 offset, Vec2 size) {
    return {point, point, point, offset, size};
}

Place sized(float width, float height) {
    return at({}, {width, height});
}

Place fill(float margin) {
    return inset(margin, margin, margin, margin);
}

Place inset(float left, float top, float right, float bottom) {
    // With anchors at opposite corners, size is the difference from the parent's size. In a parent
    // 100 wide, left 10 and right 30 give size -40 and position -10: 60 wide, from 10 to 70.
    return {{0, 0}, {1, 1}, anchor::centre, Vec2(left - right, bottom - top) * 0.5f, {-left - right, -top - bottom}};
}

Place top_band(float offset, float height, float margin) {
    return {anchor::top_left, anchor::top_right, anchor::top, {0, -offset}, {-2 * margin, height}};
}

Place bottom_band(float offset, float height, float margin) {
    return {anchor::bottom_left, anchor::bottom_right, anchor::bottom, {0, offset}, {-2 * margin, height}};
}

void place(SceneObject& object, const Place& where) {
    auto& rect = object.get_or_add<RectTransform>();
    rect.anchor_min = where.anchor_min;
    rect.anchor_max = where.anchor_max;
    rect.pivot = where.pivot;
    rect.size_delta = where.size;
    rect.set_anchored_position(where.position);
}

}  // namespace pellora::kit
