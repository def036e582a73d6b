#pragma once

#include "screens/canvas/canvas_base.h"

namespace pellora {

class PelloraBase;
class PelloraLanguage;

/// Records laid out as pages of items, with a button to either neighbouring page. Pressing an item presses its record.
class PagedGrid : public canvas_base {
public:
    std::vector<Handle<PelloraBase>> instances;
    int x_grid = 3, y_grid = 3, per_page_item_count = 9;
    /// From one column or row to the next.
    float x_offset = 225, y_offset = 135;
    /// Where the second column and the second row lie.
    float x_offset_initial = 0, y_offset_initial = 0;
    float scale = 1;
    int first_item_index = 0, last_item_index = 0;
    Handle<SceneObject> scroll_contents, on_page_previous_object, on_page_next_object;
    /// The items of the page that is shown.
    std::vector<Handle<SceneObject>> grid_items;

    void on_start() override;

    /// Empties `instances`; subclasses go on to fill it.
    virtual void init_data() { instances.clear(); }
    virtual std::string get_grid_item_prefab_path() const { return "Prefabs/canvas_element/on_grid_item"; }
    /// Names the item after its event and binds the record to it.
    virtual void init_grid_item(int index, SceneObject& item, PelloraBase& record);
    virtual void on_grid_item(const Value& item);

    void init_grids(int page);
    void clear_grids();
    void on_page_previous() { turn_to(page_ - 1); }
    void on_page_next() { turn_to(page_ + 1); }

protected:
    /// `page` outlives the screen, so that a grid opens again where it was left.
    explicit PagedGrid(int& page) : page_(page) {}

private:
    void init_events();
    void turn_to(int page);

    int& page_;
};

/// Three by three.
class canvas_grid_base : public PagedGrid {
public:
    static inline int active_page = 0;

    canvas_grid_base() : PagedGrid(active_page) {}
};

/// The project's languages, with their flags.
class canvas_grid_language final : public canvas_grid_base {
public:
    void init_data() override;
    std::string get_grid_item_prefab_path() const override;
    void init_grid_item(int index, SceneObject& item, PelloraBase& record) override;

private:
    std::vector<std::shared_ptr<PelloraLanguage>> languages_;
};

/// The project's scenes or folders, two by two.
class canvas_grid final : public PagedGrid {
public:
    static inline int active_page = 0;

    canvas_grid();

    void on_start() override;
    void init_data() override;
    void init_grid_item(int index, SceneObject& item, PelloraBase& record) override;
};

}  // namespace pellora
