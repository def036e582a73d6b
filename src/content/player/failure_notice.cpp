// What the player screen says when the scene's picture or a chosen video cannot be shown.

#include "content/kit/kit.h"
#include "engine/scene/template.h"
#include "player/cinema/cinema.h"

namespace pellora {
namespace {

using namespace kit;

constexpr float notice_width = 760, notice_height = 84, icon_size = 40, back_width = 150;

}  // namespace

// Below the middle, so that the scene's markers stay within reach.
DEFINE_TEMPLATE("Prefabs/canvas/canvas_failure", [](SceneObject& root) {
    canvas(root).sorting_order = 1;
    SceneObject& notice =
        panel(root, "notice", at(anchor::bottom, {0, theme::margin + notice_height / 2}, {notice_width, notice_height}))
            .object();
    Stack& line = row(notice, "line", fill(theme::gap));
    icon(line.object(), "icon", "error_outline", sized(icon_size, icon_size), theme::warning);
    label(line.object(), pellora_cinema::failure_text_name, "",
          sized(notice_width - icon_size - back_width - 5 * theme::gap, notice_height - 2 * theme::gap),
          TextStyle::Body, TextAnchor::MiddleLeft);
    button(line.object(), "on_back", "Back", sized(back_width), ButtonStyle::Primary, "arrow_back");
});

}  // namespace pellora
