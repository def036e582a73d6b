#pragma once

#include "screens/canvas/canvas_base.h"

namespace pellora {

/// An editor screen that shows a list a page at a time, with a button to either neighbouring page.
class PagedList : public canvas_base {
public:
    /// The parent of the items, and the page buttons.
    Handle<SceneObject> scroll_contents, on_page_previous_object, on_page_next_object;
    int active_page = 0;
    /// The items of the page that is shown.
    std::vector<Handle<SceneObject>> grid_items;

    /// Replaces the items by those of that page.
    virtual void init_grids(int page);

protected:
    struct Layout {
        const char* item_template;
        int columns, rows;
        /// Of the first item, and from one column and row to the next.
        Vec2 origin, step;
    };
    explicit PagedList(Layout layout) : layout_(layout) {}

    virtual int item_count() const = 0;
    virtual void init_grid_item(int index, SceneObject& item) = 0;

    /// Takes the page events over from whichever screen had them.
    void init_page_events();
    /// Hides the page buttons and every other item.
    void show_alone(const SceneObject& chosen);

private:
    Layout layout_;
};

}  // namespace pellora
