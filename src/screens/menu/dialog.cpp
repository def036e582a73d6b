/*
 * Builds panels from templates, hides them, and shows them on request with a pair of callbacks. An
 * answer arrives either through the focus button's action or through the reflected
 * on_focus_button_pressed, and both routes end in finish, which hides the panel and runs one
 * callback. The progress panel also starts a download when it is shown and relies on update being
 * called to notice the end.
 */
#include "screens/menu/dialog.h"

#include "core/binding/instance_holder.h"
#include "core/core.h"
#include "core/utils/oberlake_utils.h"
#include "engine/reflect/reflect.h"
#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "engine/ui/controls.h"
#include "input/focus/focus_button_behaviour.h"
#include "screens/canvas/canvas_base.h"
#include "services/cache/cache_file_manager.h"

namespace pellora {

REFLECT(PelloraDialog, Object, METHOD(on_focus_button_pressed));
REFLECT(PelloraProgress, Object, METHOD(on_focus_button_pressed));

namespace {

using canvas_base_enstension::find_from_children;

constexpr float panel_distance = 400;

}  // namespace

StickPanel::StickPanel(float u, float v) : position(OberlakeUtils::uv_to_spherical(panel_distance, u, v)) {}

void StickPanel::create_panel(std::string_view path, SceneObject* parent) {
    opened = instantiate(path, parent);
    if (!opened) return;
    opened->set_local_position(position);
    if (const Camera* camera = Camera::main()) opened->look_at(camera->object().position());
    text = find_from_children<Text>(*opened, "Text");
    opened->set_active(false);
}

// Does nothing when the panel or the named child is missing. The panel is already hidden by now,
// so the search for its button has to include inactive objects.
void StickPanel::bind_button(std::string_view name, Action action) {
    SceneObject* holder = opened ? find_from_children(*opened, name) : nullptr;
    if (!holder) return;
    if (auto* focus = holder->get<FocusButtonBehaviour>()) {
        focus->on_pressed_action = while_alive(this, [action](SceneObject&) { action(); });
    }
    if (auto* button = holder->get_in_children<Button>(Include::Inactive)) {
        InstanceHolderExtension::SetInstance(button->object(), this);
    }
}

bool StickPanel::show(Action next, Action cancel) {
    // The callbacks are replaced even when this returns false, so opening a visible panel again
    // changes what its answer will run.
    on_next = std::move(next);
    on_cancel = std::move(cancel);
    if (!opened || opened->active_self()) return false;
    opened->set_active(true);
    return true;
}

// The action is taken by value, so it may open this panel again and replace the stored callbacks
// while it runs. Closing comes first because show refuses a panel that is still active.
void StickPanel::finish(Action action) {
    close();
    if (action) action();
}

void StickPanel::close() {
    if (opened) opened->set_active(false);
}

void StickPanel::destroy() {
    if (SceneObject* panel = std::exchange(opened, nullptr)) panel->destroy();
}

PelloraDialog::PelloraDialog(float u, float v, SceneObject* parent) : StickPanel(u, v) {
    create(parent);
}

void PelloraDialog::create(SceneObject* parent) {
    create_panel("Prefabs/StickDialog", parent);
    // The answers are virtual and are looked up at the press, so a derived on_yes is reached
    // although the binding happens in the base constructor.
    bind_button("ButtonNo", [this] { on_no(); });
    bind_button("ButtonYes", [this] { on_yes(); });
}

void PelloraDialog::on_yes() {
    log::debug("yes");
    finish(on_next);
}

void PelloraDialog::on_no() {
    log::debug("no");
    finish(on_cancel);
}

void PelloraDialog::on_focus_button_pressed(SceneObject* pressed) {
    const SceneObject* holder = pressed ? pressed->parent() : nullptr;
    if (!holder) return;
    if (holder->name == "ButtonYes") return on_yes();
    if (holder->name == "ButtonNo") return on_no();
}

void PelloraDialogDownload::open(const CacheFileRequest& request, Action next, Action cancel) {
    total_size = request.total;
    // The question is rewritten only when the panel was hidden before; the total above changes
    // regardless.
    if (show(std::move(next), std::move(cancel)) && text) text->text = download_question(total_size);
}

void PelloraDialogDownload::on_yes() {
    // Permission is given before the callback runs, so a download started there already has it.
    Core::get_instance().cache_file_manager->accept_career_network();
    PelloraDialog::on_yes();
}

PelloraProgress::PelloraProgress(float u, float v, SceneObject* parent) : StickPanel(u, v) {
    create(parent);
}

void PelloraProgress::create(SceneObject* parent) {
    create_panel("Prefabs/StickDownload", parent);
    if (!opened) return;
    bind_button("ButtonNo", [this] { on_download_cancel(); });
    download_slider = find_from_children<Slider>(*opened, "download_slider");
    if (!download_slider) log::error("download_slider_object is null");
    if (!text) return log::error("text is null");
    text->text = idle_counter_text();
}

void PelloraProgress::open(const CacheFileRequest& request, Action next, Action cancel) {
    log::debug("PelloraProgress.open() ", request.debug_print());
    // A panel that is already visible starts no second download.
    if (show(std::move(next), std::move(cancel))) start_download(*this, request);
}

void PelloraProgress::update() {
    // The display is refreshed before completion is handled, since finish hides the panel.
    if (opened && opened->active_self()) update_ui();
    if (!take_completion()) return;
    log::debug(on_next ? "PelloraProgress:on_next" : "PelloraProgress:on_next is null");
    finish(on_next);
}

void PelloraProgress::update_ui() {
    if (download_slider) download_slider->set_value(progress);
    if (text) text->text = counter_text();
}

void PelloraProgress::on_download_cancel() {
    cancel_download();
    finish(on_cancel);
}

// Whichever object was pressed, the download is cancelled.
void PelloraProgress::on_focus_button_pressed(SceneObject*) {
    on_download_cancel();
}

}  // namespace pellora
