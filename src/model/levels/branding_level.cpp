/*
 * Answers the editor's questions about three master tables held by DataManager: which keys and
 * groups suit a record class, and how a key's placeholder sets up a slider or dropdown. A class
 * name is matched to categories by two small rules, one for keys and a wider one for groups. A key
 * reaches its group through a category row that shares its category and subcategory. The lookups
 * return plain pointers to rows that the tables own.
 */
#include "model/levels/branding_level.h"

#include <map>

#include "engine/reflect/reflect.h"
#include "engine/ui/controls.h"
#include "model/data_manager.h"
#include "model/records/find.h"

namespace pellora {

REFLECT(PelloraBrandingLevel, Object, FIELD(branding_level_id), FIELD(order), FIELD(active), FIELD(parent),
        FIELD(category), FIELD(subcategory), FIELD(advanced), FIELD(key), FIELD(name), FIELD(placeholder), FIELD(help),
        FIELD(help_image_url), FIELD(icon), FIELD(type), FIELD(element), FIELD(multiple), FIELD(deploy_action),
        FIELD(deploy_target), FIELD(tag), FIELD(packaged));
REFLECT(PelloraBrandingGroupLevel, Object, FIELD(group_id), FIELD(category), FIELD(label), FIELD(icon));
REFLECT(PelloraBrandingCategoryLevel, Object, FIELD(branding_category_level_id), FIELD(category), FIELD(subcategory),
        FIELD(active_app), FIELD(group_app));

// Runs parallel to color_presets: the name at an index belongs to the colour at the same index, so
// both arrays must be changed together and in the same order.
const std::array<std::string_view, 9> PelloraBrandingLevel::color_names{"White", "Gray", "Black", "Red",   "Magenta",
                                                                        "Blue",  "Cyan", "Green", "Yellow"};
// Yellow is 235/255 green and 4/255 blue, so a pure (1, 1, 0) is not recognised as this preset.
const std::array<Color, 9> PelloraBrandingLevel::color_presets{{{1, 1, 1},
                                                                {0.5f, 0.5f, 0.5f},
                                                                {0, 0, 0},
                                                                {1, 0, 0},
                                                                {1, 0, 1},
                                                                {0, 0, 1},
                                                                {0, 1, 1},
                                                                {0, 1, 0},
                                                                {1, 0.92156863f, 0.015686275f}}};

namespace {

// Compared with a squared length, so the real tolerance is 1e-5. That absorbs float rounding but
// not one step of an 8-bit channel, which is about 0.0039.
constexpr float same_color_squared_distance = 1e-10f;

// "marker" is the shared category: its keys show for links, hotspots and actions alike, but not
// for media. A class name not listed here gets no keys.
bool key_applies(std::string_view category, std::string_view class_name) {
    if (class_name == "PelloraMedia") return category == "media";
    if (class_name == "PelloraLink") return category == "link" || category == "marker";
    if (class_name == "PelloraHotspot") return category == "hotspot" || category == "marker";
    if (class_name == "PelloraAction") return category == "action" || category == "marker";
    return false;
}

// Widens the key rule by one case: a mesh gets the "marker" groups although key_applies gives it
// no keys.
bool group_applies(std::string_view category, std::string_view class_name) {
    return key_applies(category, class_name) || (class_name == "PelloraMesh" && category == "marker");
}

struct ControlItem {
    std::string value, key;
};

/// The three "value|key" items of a placeholder; empty for any other text.
std::vector<ControlItem> control_items(std::string_view placeholder) {
    // "0|min,100|max,1|step" gives {0, min}, {100, max} and {1, step}. One item without a "|"
    // discards the whole list, so callers see either three complete items or none.
    std::vector<ControlItem> items;
    for (const std::string& item : split(placeholder, ",")) {
        const auto halves = split(item, "|");
        if (halves.size() < 2) return {};
        items.push_back({halves[0], halves[1]});
    }
    if (items.size() != 3) return {};
    return items;
}

}  // namespace

PelloraBrandingLevel* PelloraBrandingLevel::get(int branding_level_id) {
    return find_first(DataManager::get_instance().branding_levels, &PelloraBrandingLevel::branding_level_id,
                      branding_level_id);
}

// Looks at the category alone; the key's active flag plays no part.
bool PelloraBrandingLevel::need_ui(std::string_view class_name) const {
    return key_applies(category, class_name);
}

std::vector<std::string> PelloraBrandingLevel::get_subcategory_list(std::string_view class_name) {
    // Sorts a copy of the list, because other code relies on the shared table and its row order.
    // The copy shares the rows themselves.
    auto levels = DataManager::get_instance().branding_levels;
    // A stable sort keeps rows of equal order in table order. The first key of a subcategory then
    // decides its place: "icon" at 2, "text" at 1 and "icon" at 3 give "text", "icon".
    std::ranges::stable_sort(levels, {}, &PelloraBrandingLevel::order);
    std::vector<std::string> subcategories;
    for (const auto& level : levels) {
        if (level->need_ui(class_name) && std::ranges::count(subcategories, level->subcategory) == 0) {
            subcategories.push_back(level->subcategory);
        }
    }
    return subcategories;
}

void PelloraBrandingLevel::update_ui(Slider& slider) const {
    std::map<std::string, std::optional<float>> numbers;
    // The key is the name after the bar, so the three items may come in any order. Text that is no
    // number leaves an empty optional, as does a name that the placeholder lacks.
    for (const auto& item : control_items(placeholder)) numbers[item.key] = parse_float(item.value);
    // Checked before the first assignment, so that a slider is never left with only one of its
    // limits changed.
    if (!numbers["min"] || !numbers["max"] || !numbers["step"]) return;
    slider.min_value = *numbers["min"];
    slider.max_value = *numbers["max"];
    // Only a step of exactly 1 touches this flag; with 0.5 the slider keeps the setting it had.
    if (numbers["step"] == 1) slider.whole_numbers = true;
}

void PelloraBrandingLevel::update_ui(Dropdown& dropdown) const {
    // Shows the part after the bar and appends it to the options already there:
    // "0|Left,1|Centre,2|Right" adds Left, Centre and Right.
    for (const auto& item : control_items(placeholder)) dropdown.options.push_back(item.key);
}

void PelloraBrandingLevel::update_ui_color(Dropdown& dropdown) {
    // An option's index equals its preset index only if the dropdown was empty before this call.
    dropdown.options.insert(dropdown.options.end(), color_names.begin(), color_names.end());
}

int PelloraBrandingLevel::convert_color_to_preset(Color color) {
    const auto found = std::ranges::find_if(color_presets, [&](Color preset) {
        // All four components count. A grey of 128/255 differs from 0.5 by about 0.002 in three
        // channels, a squared distance near 1.2e-5, and so yields -1.
        const Vec4 difference = preset.vec4() - color.vec4();
        return glm::dot(difference, difference) < same_color_squared_distance;
    });
    return found == color_presets.end() ? -1 : static_cast<int>(found - color_presets.begin());
}

Color PelloraBrandingLevel::convert_preset_to_color(int index) {
    // The -1 of convert_color_to_preset is accepted here, so a colour that is no preset comes back
    // from the round trip as white.
    return index >= 0 && index < std::ssize(color_presets) ? color_presets[index] : Color::white;
}

bool PelloraBrandingGroupLevel::need_ui(std::string_view class_name) const {
    return group_applies(category, class_name);
}

std::vector<PelloraBrandingGroupLevel*> PelloraBrandingGroupLevel::get_group_list(std::string_view class_name) {
    std::vector<PelloraBrandingGroupLevel*> groups;
    // Keeps the order of the table. The pointers stay valid only as long as the table keeps its
    // rows.
    for (const auto& group : DataManager::get_instance().branding_group_levels) {
        if (group->need_ui(class_name)) groups.push_back(group.get());
    }
    return groups;
}

PelloraBrandingGroupLevel* PelloraBrandingGroupLevel::get_group_level_from_branding_level(
    const PelloraBrandingLevel& level) {
    const DataManager& store = DataManager::get_instance();
    // The first row that matches both texts wins, and its active_app is not consulted. The result
    // is null when no row matches or when no group has the id that the row names.
    const auto* link = find_first(store.branding_category_levels, [&](const PelloraBrandingCategoryLevel& row) {
        return row.category == level.category && row.subcategory == level.subcategory;
    });
    return link ? find_first(store.branding_group_levels, &PelloraBrandingGroupLevel::group_id, link->group_app)
                : nullptr;
}

bool PelloraBrandingCategoryLevel::need_ui(std::string_view class_name) const {
    // Unlike keys and groups, a row must also be switched on for the app.
    return active_app && group_applies(category, class_name);
}

}  // namespace pellora
