#include "editor/home/canvas_setting.h"

#include "core/core.h"
#include "engine/ui/graphic.h"
#include "screens/events.h"
#include "screens/widgets/ugui_extension.h"

namespace pellora {

void canvas_setting::on_start() {
    canvas_base::on_start();
    if (!Core::get_instance().enable_editor_mode) object().set_active(false);
    on_event(*this, "on_setting_open", [this] { uGUIExtension::show(canvas_setting_dialog, true); });
    on_event(*this, "on_setting_close", [this] { uGUIExtension::show(canvas_setting_dialog, false); });
}

void canvas_setting::on_update() {
    canvas_base::on_update();
    if (!text_mode) return;
    const bool authoring = Core::get_instance().authoring_mode;
    text_mode->text = authoring ? "Edit" : "Viewer";
    text_mode->color = authoring ? Color::red : Color::white;
}

}  // namespace pellora
