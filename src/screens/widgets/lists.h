#pragma once

#include "core/prelude.h"

namespace pellora {

/// A scrolling list of items that are bound to records, and refilled whenever those change.
class uGUIListGeneric final : public Component {
public:
    /// The parent of the items; its child "Contents" when not set.
    Handle<SceneObject> contents;
    std::shared_ptr<Template> item_prefab;
    /// Fills it with ten placeholders at the start.
    bool debug = false;
    std::vector<Value> instances;
    bool vertical = true;
    /// Items in a row.
    int num_x = 1;
    /// Where the last item went.
    float y = 0, x = 0;
    /// From one item of a row to the next; in a horizontal list also from row to row.
    float width = 600;
    /// From row to row in a vertical list.
    float offset = 46;
    int count = 0;
    bool all_displayed = false;

    void init();
    void clear_children();
    /// The item's children whose names begin with "on_" are bound to the record too.
    void add_child(const Value& record);
    bool contains_child(const Object& record) const;
    /// Whether it has been scrolled to the last row.
    bool is_all_displayed() const { return all_displayed; }

protected:
    void start() override;
    void update() override { check_all_displayed(); }

private:
    SceneObject* find_contents();
    void calc_position();
    void check_all_displayed();
    void debug_add_dummies();
};

/// One column of paths, as children of its own object.
class FileList final : public Component {
public:
    std::shared_ptr<Template> on_file_object_original;
    float height = 0, offset = 80, width = 500;

    void add_child(const std::string& path);

protected:
    void start() override;
};

/// Square items in rows of `num_row`. It starts with ten placeholders.
class ImageList final : public Component {
public:
    Handle<SceneObject> contents;
    std::shared_ptr<Template> item_prefab;
    float y = 0, x = 0, width = 600, offset = 0;
    int count = 0, num_row = 5;

    void add_child(const std::string& path);

protected:
    void start() override;
};

}  // namespace pellora
