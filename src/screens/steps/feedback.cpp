/*
 * Takes the typed note, keeps it in the core, shows a loading icon for about a second and then
 * moves to the screen that displays it. The two screens share only the core's note, so it has to
 * be stored before the navigation.
 */
#include "screens/steps/feedback.h"

#include "core/core.h"
#include "core/events/router.h"
#include "core/utils/time_utils.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "screens/events.h"
#include "screens/widgets/ugui_extension.h"

namespace pellora {
namespace {

constexpr int loading_milliseconds = 1000;

/// What the viewer typed. A field shows only the part of a long note around its caret, so its own text is taken.
std::string typed_note() {
    const auto* shown = uGUIExtension::find<Text>("feedback_text");
    if (!shown) return "";
    const auto* field = shown->object().get_in_parents<InputField>();
    // The field's full text is used only if the found text is that field's own label; otherwise
    // the shown text is the note.
    return field && field->label == shown ? field->text() : shown->text;
}

}  // namespace

void pellora_feedback::on_start() {
    pellora_base::on_start();
    on_event(*this, "on_feedback_send", [this] { on_feedback_send(); });
    loading_icon = scenes::find("loading");
    on_feedback_send_button = scenes::find("on_feedback_send");
    loading_icon->set_active(false);
}

void pellora_feedback::on_feedback_send() {
    Core& core = Core::get_instance();
    core.active_feedback_text = typed_note();
    // An empty note has already replaced the stored one here, but the screen stays as it was and
    // can be sent again.
    if (core.active_feedback_text.empty()) return;
    loading_icon->set_active(true);
    on_feedback_send_button->set_active(false);
    send_clicked = true;
    send_clicked_time = TimeUtils::now_in_milliseconds();
}

void pellora_feedback::on_update() {
    pellora_base::on_update();
    if (!send_clicked || TimeUtils::elapsed_in_milliseconds(send_clicked_time) <= loading_milliseconds) return;
    // Cleared before navigating, so later updates do not navigate again. The wait ends at the
    // first update after more than 1000 milliseconds.
    send_clicked = false;
    Router::get_instance().nagivate("pellora_feedback_completed");
}

void pellora_feedback_completed::on_start() {
    pellora_base::on_start();
    if (auto* result = uGUIExtension::find<Text>("feedback_result_text")) {
        result->text = Core::get_instance().active_feedback_text;
    }
}

}  // namespace pellora
