#pragma once

#include "core/prelude.h"

namespace pellora {

class PelloraMovie;

/// A category of local videos, shown a page at a time as buttons on the sphere: in front of the viewer, and again
/// behind. A row of "Levels/PelloraCategoryLevel".
class PelloraCategoryLevel : public Object {
public:
    std::string name, icon_path, icon_url;
    int page = 0;
    std::vector<std::shared_ptr<PelloraMovie>> movies;
    /// Columns and rows of a page.
    int x_max = 4, y_max = 4;
    /// The buttons of the page that is shown.
    std::vector<Handle<SceneObject>> children;
    bool visibility = true;

    /// The category that lists the videos beside the one being played; null when the table has none.
    static PelloraCategoryLevel* get_finder_category();

    /// Removes the page and, when `visible`, builds it anew.
    void apply(SceneObject* parent, bool visible);
    void show(SceneObject* parent) { apply(parent, true); }
    void create(SceneObject* parent);
    void destroy();

private:
    struct PageTurn;

    void offer_page_turn(const PageTurn& turn, Vec2 pixel, float half_turn, SceneObject* parent);
    SceneObject* create_page_button(Vec3 position, const PageTurn& turn, SceneObject* parent);
};

}  // namespace pellora
