#include "editor/paged_list.h"

#include "analytics/usage_signal.h"
#include "engine/scene/template.h"
#include "screens/events.h"
#include "screens/widgets/ugui_extension.h"

namespace pellora {

void PagedList::init_page_events() {
    on_event(*this, "on_page_previous", [this] {
        PelloraSignal::get_instance().on("previewer home previous");
        init_grids(std::max(0, active_page - 1));
    });
    on_event(*this, "on_page_next", [this] {
        PelloraSignal::get_instance().on("previewer home next");
        init_grids(active_page + 1);
    });
}

void PagedList::init_grids(int page) {
    for (SceneObject* item : std::exchange(grid_items, {})) {
        if (item) item->destroy();
    }
    active_page = page;
    const int per_page = layout_.columns * layout_.rows, first = page * per_page;
    for (int place = 0; place < per_page && first + place < item_count(); ++place) {
        SceneObject* item = instantiate(layout_.item_template, scroll_contents);
        if (!item) break;
        const Vec2 cell(place % layout_.columns, place / layout_.columns);
        item->set_local_position(item->local_position() + Vec3(layout_.origin + layout_.step * cell, 0));
        grid_items.emplace_back(item);
        init_grid_item(first + place, *item);
    }
    uGUIExtension::show(on_page_previous_object, first > 0);
    uGUIExtension::show(on_page_next_object, first + per_page < item_count());
}

void PagedList::show_alone(const SceneObject& chosen) {
    for (SceneObject* item : grid_items) uGUIExtension::show(item, item == &chosen);
    uGUIExtension::show(on_page_previous_object, false);
    uGUIExtension::show(on_page_next_object, false);
}

}  // namespace pellora
