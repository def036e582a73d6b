/*
 * Works out size, area and anchor point afresh on each call from the parent's rectangle, which may
 * in turn ask its own parent.
 */
#include "engine/scene/rect_transform.h"

#include "engine/scene/scene_object.h"

namespace engine {

Vec2 RectTransform::anchored_position() const {
    return object().offset_;
}

void RectTransform::set_anchored_position(Vec2 position) {
    object().offset_ = {position, object().offset_.z};
}

Vec2 RectTransform::size() const {
    // With anchors 0 and 1 on x, a parent 200 wide and size_delta.x of -20, the width is 180.
    // Equal anchors need no walk up the parents.
    return anchor_min == anchor_max ? size_delta : size_delta + (anchor_max - anchor_min) * parent_area().size();
}

void RectTransform::set_size(Vec2 wanted) {
    size_delta = wanted - (anchor_max - anchor_min) * parent_area().size();
}

Rect RectTransform::area() const {
    const Vec2 extent = size();
    return {-pivot.x * extent.x, -pivot.y * extent.y, extent.x, extent.y};
}

Vec2 RectTransform::anchor_point() const {
    const Rect parent = parent_area();
    return parent.min() + parent.size() * glm::mix(anchor_min, anchor_max, pivot);
}

Rect RectTransform::parent_area() const {
    const SceneObject* parent = object().parent();
    return parent && parent->rect() ? parent->rect()->area() : Rect{};
}

}  // namespace engine
