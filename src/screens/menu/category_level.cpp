/*
 * Lays out one page of a category's movies as a grid of buttons around the level's centre, with a
 * second copy half a turn away. Layout is done in pixels of the active level, and the page buttons
 * are then placed on a sphere. Pressing one changes the page number and goes through show, which
 * destroys the old objects before create builds new ones.
 */
#include "screens/menu/category_level.h"

#include "core/binding/instance_holder.h"
#include "core/core.h"
#include "engine/assets/resources.h"
#include "engine/reflect/reflect.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "input/focus/focus_button_util.h"
#include "model/data_manager.h"
#include "player/scene/movie.h"
#include "player/scene/scene_level.h"
#include "screens/events.h"

namespace pellora {

REFLECT(PelloraCategoryLevel, Object, FIELD(name), FIELD(icon_path), FIELD(icon_url), FIELD(page), FIELD(x_max),
        FIELD(y_max), FIELD(visibility));

namespace {

/// The level's picture is divided into this many cells.
const Vec2 cells_around{18, 14};
constexpr float sphere_radius = 500;
constexpr float button_seconds = 2.5f, button_radius = 90;
constexpr int button_font_size = 12;

}  // namespace

struct PelloraCategoryLevel::PageTurn {
    std::string event, label, icon;
    /// In pages.
    int step;
};

// The first match wins. The category stays owned by the data manager, so the pointer must not be
// deleted.
PelloraCategoryLevel* PelloraCategoryLevel::get_finder_category() {
    for (const auto& category : DataManager::get_instance().category_levels) {
        if (category->name == "finder") return category.get();
    }
    return nullptr;
}

void PelloraCategoryLevel::apply(SceneObject* parent, bool visible) {
    destroy();
    if (visible) create(parent);
}

void PelloraCategoryLevel::destroy() {
    // The list is emptied before the first object is destroyed. A handle whose object has already
    // gone is null and is skipped.
    for (SceneObject* child : std::exchange(children, {})) {
        if (child) child->destroy();
    }
}

// Appends to the children without clearing them, so apply calls destroy first. Without an active
// level or with an empty grid nothing is built.
void PelloraCategoryLevel::create(SceneObject* parent) {
    visibility = true;
    const auto* level = PelloraSceneLevel::get_active();
    const int per_page = x_max * y_max, count = static_cast<int>(movies.size());
    if (!level || per_page <= 0) return;
    // Another folder may have fewer pages than the last one.
    page = std::clamp(page, 0, std::max(count - 1, 0) / per_page);

    const Vec2 cell = Vec2(level->width, level->height) / cells_around;
    const float half_turn = level->width / 2;
    const auto pixel_of = [&](float column, float row) {
        // The grid is centred on x 0 and on half the level's height. With a 3600 by 1400 level and
        // a 4 by 4 page a cell is 200 by 100, so slot 5 (column 1, row 1) lands at -100, 650 and
        // its copy at 1700, 650.
        return cell * Vec2(column - x_max / 2 + 0.5f, row - y_max / 2 + 0.5f) + Vec2(0, level->height / 2);
    };
    for (int slot = 0; slot < per_page && page * per_page + slot < count; ++slot) {
        const Vec2 pixel = pixel_of(slot % x_max, slot / x_max);
        for (const float x : {pixel.x, pixel.x + half_turn}) {
            children.emplace_back(movies[page * per_page + slot]->create(parent, x, pixel.y));
        }
    }

    constexpr float button_row = -1.5f;
    if (per_page * (page + 1) < count) {
        offer_page_turn({"on_page_next", "Next Page", "ic_action_next_item", 1}, pixel_of(2, button_row), half_turn,
                        parent);
    }
    if (page > 0) {
        offer_page_turn({"on_page_previous", "Previous Page", "ic_action_previous_item", -1}, pixel_of(1, button_row),
                        half_turn, parent);
    }
}

void PelloraCategoryLevel::offer_page_turn(const PageTurn& turn, Vec2 pixel, float half_turn, SceneObject* parent) {
    for (const float x : {pixel.x, pixel.x + half_turn}) {
        const Vec3 position = PelloraSceneLevel::get_spherical_position(x, pixel.y, sphere_radius);
        children.emplace_back(create_page_button(position, turn, parent));
    }
    on_event(*this, turn.event, [this, step = turn.step](SceneObject& button) {
        // Other categories can listen to the same event name, so a press counts only for the
        // category held by the button.
        if (InstanceHolderExtension::GetInstance<PelloraCategoryLevel>(button) != this) return;
        page += step;
        // The parent is read from the button before show destroys that button.
        show(button.parent());
    });
}

SceneObject* PelloraCategoryLevel::create_page_button(Vec3 position, const PageTurn& turn, SceneObject* parent) {
    return FocusButtonUtil::create_generic_button(position, button_seconds, button_radius,
                                                  "Textures/filtered/android_icons_white/" + turn.icon, Vec3(6),
                                                  turn.event, turn.label, button_font_size, parent, "", this);
}

}  // namespace pellora
