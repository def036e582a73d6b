/*
 * Sizes and places rectangles, working from the deepest objects up, so that a stack measures
 * children whose own layouts have already run. A fitter writes its own rectangle from a text; a
 * stack reads its children's lengths, may resize itself, and then moves the children.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_batch.h"

namespace engine {
namespace {

int depth_of(const SceneObject& object) {
    return object.parent() ? depth_of(*object.parent()) + 1 : 0;
}

}  // namespace

void apply_layouts() {
    auto layouts = scenes::find_all<Layout>();
    std::ranges::stable_sort(layouts, std::greater(), [](Layout* layout) { return depth_of(layout->object()); });
    for (Layout* layout : layouts) {
        if (layout->enabled()) layout->apply();
    }
}

void SizeFitter::apply() {
    const Text* source = text ? text.get() : object().get<Text>();
    if (!source) return;
    RectTransform& rect = object().get_or_add<RectTransform>();
    const Vec2 size = rect.size();
    const float width = fit_width ? max_width : size.x - 2 * padding.x;
    // An empty text collapses the fitted sides to zero.
    const Vec2 wanted = source->text.empty() ? Vec2() : source->measure(width) + 2.0f * padding;
    rect.set_size({fit_width ? wanted.x : size.x, fit_height ? wanted.y : size.y});
}

void Stack::apply() {
    const int along = direction == Direction::Right ? 0 : 1;
    const auto length_of = [along](const SceneObject& child) {
        return child.rect()->size()[along] * child.local_scale()[along];
    };
    std::vector<SceneObject*> items = object().children();
    std::erase_if(items, [](SceneObject* child) { return !child->active_in_hierarchy() || !child->rect(); });

    // One spacing comes off because the loop adds one per item: three items of 20 with spacing 5
    // and padding 10 give 90.
    float length = 2 * padding + (items.empty() ? 0 : -spacing);
    for (const SceneObject* item : items) length += length_of(*item) + spacing;
    RectTransform& rect = object().get_or_add<RectTransform>();
    if (fit) {
        Vec2 size = rect.size();
        size[along] = length;
        rect.set_size(size);
    }

    const Rect area = rect.area();
    // With 150 available for a length of 90 and justify 0.5, the first child starts 30 + 10 = 40
    // in. Children that overflow make the difference negative and shift back by the same fraction.
    float offset = (area.size()[along] - length) * justify + padding;
    for (SceneObject* item : items) {
        const float extent = length_of(*item), pivot = item->rect()->pivot[along];
        Vec3 position = item->local_position();
        // An item is placed by its pivot, and a downward stack measures from the top edge because
        // y points up.
        position[along] = along == 0 ? area.x + offset + extent * pivot : area.max().y - offset - extent * (1 - pivot);
        item->set_local_position(position);
        offset += extent + spacing;
    }
}

}  // namespace engine
