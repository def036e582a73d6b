/*
 * Fills scrolling lists from item templates, placing items by a running count or height and
 * growing the contents to fit. The generic list also ties a record to each item, so that pressed
 * objects can be traced to their data. Positions depend on the items added before, so the counters
 * and the contents have to be cleared together.
 */
#include "screens/widgets/lists.h"

#include "core/binding/instance_holder.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/template.h"
#include "screens/widgets/ugui_extension.h"

namespace pellora {
namespace {

constexpr int placeholder_count = 10;
/// How far below the top of a list the last row counts as shown.
constexpr float visible_height = 300;

/// Adds an item at `position`, in the list's own scale, and gives `contents` its new size.
SceneObject& add_item(const Template& item_template, SceneObject& contents, Vec2 position, Vec2 contents_size) {
    contents.get_or_add<RectTransform>().set_size(contents_size);
    SceneObject& item = item_template.instantiate(&contents);
    item.set_local_position({position, 0});
    item.set_local_scale(1);
    return item;
}

}  // namespace

void uGUIListGeneric::start() {
    if (debug) debug_add_dummies();
}

// Resets only the bookkeeping; clear_children also destroys the items.
void uGUIListGeneric::init() {
    y = 0;
    count = 0;
    instances.clear();
}

void uGUIListGeneric::clear_children() {
    init();
    if (find_contents()) contents->destroy_children();
}

void uGUIListGeneric::add_child(const Value& record) {
    if (!find_contents() || !item_prefab) return;
    instances.push_back(record);
    // Must run before the count goes up, since the count is the new item's index.
    calc_position();
    SceneObject& item = vertical ? add_item(*item_prefab, *contents, {x, -y}, {width, y + offset})
                                 : add_item(*item_prefab, *contents, {y, x}, {width + y, offset});
    for (SceneObject* child : item.children()) {
        // Children named "on_..." get the record as well, so the object that is pressed carries it
        // itself.
        if (child->name.starts_with("on_")) InstanceHolderExtension::SetInstance(*child, record);
    }
    InstanceHolderExtension::SetInstance(item, record, true);
    ++count;
}

bool uGUIListGeneric::contains_child(const Object& record) const {
    // Compares identity: an equal but separate object is not found.
    return std::ranges::any_of(instances, [&](const Value& shown) { return shown.object() == &record; });
}

SceneObject* uGUIListGeneric::find_contents() {
    if (!contents) contents = object().find("Contents");
    return contents;
}

void uGUIListGeneric::calc_position() {
    const int per_row = std::max(num_x, 1);
    x = width * (count % per_row);
    // With 3 per row, width 100 and offset 50, a vertical list puts index 7 in column 1 of row 2:
    // x 100, y 100. The contents then become 150 high.
    y = (vertical ? offset : width) * (count / per_row);
}

void uGUIListGeneric::check_all_displayed() {
    if (!find_contents()) return;
    // If the last row starts at 1000, the list counts as fully shown once it is scrolled past 700.
    all_displayed = contents->get_or_add<RectTransform>().anchored_position().y > y - visible_height;
}

void uGUIListGeneric::debug_add_dummies() {
    clear_children();
    for (int number = 0; number < placeholder_count; ++number) add_child(concat(number));
}

void FileList::start() {
    on_file_object_original = resources::load<Template>("Prefabs/on_file_object");
    object().destroy_children();
}

void FileList::add_child(const std::string& path) {
    if (!on_file_object_original) return;
    // Raised before placing, so an item sits one offset below the previous one. This list's own
    // object serves as the contents.
    height += offset;
    SceneObject& item = add_item(*on_file_object_original, object(), {0, -height}, {width, height + offset});
    item.name = "on_file_object";
    if (SceneObject* label = item.find("Text")) uGUIExtension::set_texts(*label, path);
}

void ImageList::start() {
    // At least 1, because it divides here and in add_child.
    num_row = std::max(num_row, 1);
    offset = width / num_row;
    if (contents) contents->destroy_children();
    for (int number = 0; number < placeholder_count; ++number) add_child(concat(number));
}

void ImageList::add_child(const std::string&) {
    if (!contents || !item_prefab) return;
    // Cells are square: width 300 with 3 per row gives 100, so index 4 goes to x 100, y 100.
    x = offset * (count % num_row);
    y = offset * (count / num_row);
    add_item(*item_prefab, *contents, {x, -y}, {width, y + offset}).name = "on_image_list_item";
    ++count;
}

}  // namespace pellora
