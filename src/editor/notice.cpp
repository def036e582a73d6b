#include "editor/notice.h"

#include "core/utils/time_utils.h"
#include "editor/sheet/property_manager.h"
#include "editor/timeline/canvas_timeline_control.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "screens/widgets/ugui_extension.h"

namespace pellora {
namespace {

constexpr const char* notice_template = "Prefabs/canvas/canvas_editor_notice";

}  // namespace

void canvas_editor_notice::tell(const std::string& problem) {
    PropertyManager& sheet = PropertyManager::get_instance();
    if (sheet.is_opening()) return sheet.tell(problem);
    if (auto* timeline = scenes::find_first<canvas_timeline_control>()) return timeline->tell(problem);

    log::warning(problem);
    for (auto* shown : scenes::find_all<canvas_editor_notice>()) shown->object().destroy();
    SceneObject* made = instantiate(notice_template);
    auto* screen = made ? made->get<canvas_editor_notice>() : nullptr;
    if (screen && screen->notice) uGUIExtension::set_texts(*screen->notice, problem);
}

void canvas_editor_notice::on_start() {
    canvas_base::on_start();
    shown_at_ = TimeUtils::now_in_milliseconds();
}

void canvas_editor_notice::on_update() {
    canvas_base::on_update();
    if (TimeUtils::elapsed_in_milliseconds(shown_at_) > shown_milliseconds) object().destroy();
}

}  // namespace pellora
