// The panel that a stick hotspot has to itself.

#include "core/binding/instance_holder.h"
#include "core/core.h"
#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "engine/ui/controls.h"
#include "input/focus/focus_button_behaviour.h"
#include "player/hud/hud_manager.h"
#include "player/markers/hotspot.h"
#include "player/views/hotspot_views.h"

namespace pellora {
namespace {

/// The panel's views of that kind and layout. Its others of the kind are destroyed; all of them unless `wanted`.
template <class View>
std::vector<Handle<View>> keep_views(SceneObject& panel, bool wanted, const std::string& layout) {
    // Inactive views are included, so none is missed because it is hidden. For a hotspot with a
    // picture and layout "fullscreen", the picture views of that layout stay, while all video
    // views go, as `wanted` is false for them.
    std::vector<Handle<View>> kept;
    for (View* view : panel.get_all_in_children<View>(Include::Inactive)) {
        if (wanted && view->layout == layout) {
            kept.push_back(view);
        } else {
            view->object().destroy();
        }
    }
    return kept;
}

void destroy_child(SceneObject& panel, std::string_view name) {
    if (SceneObject* child = panel.find_descendant(name)) child->destroy();
}

void face_viewer(SceneObject& panel) {
    const Camera* camera = Camera::main();
    // Taking up from the parent keeps the panel upright within a scene that has been turned.
    // Without a main camera it keeps the rotation it has.
    if (camera) panel.look_at(camera->object().position(), panel.parent() ? panel.parent()->up() : axis::up);
}

}  // namespace

bool PelloraHotspot::is_stick_opened() const {
    return stick && opened && opened->active_self();
}

void PelloraHotspot::create_opened(Vec3 place, SceneObject* parent) {
    opened = instantiate("Prefabs/StickHotspot", parent);
    // If the prefab gives nothing, `opened` stays null, and on_next and is_stick_opened both check
    // for that.
    if (!opened) return;
    opened->set_local_position(place);
    if (placement == "3d") opened->set_local_scale(1);
    face_viewer(*opened);

    // Has to run while the panel is still active, since its search for views does not ask for
    // inactive ones. For that reason the panel is switched off last.
    keep_matching_close_controls();
    opened_rawimages_ = keep_views<HotspotRawimageBehaviour>(*opened, shows_picture(), layout);
    opened_videos_ = keep_views<HotspotVideoBehaviour>(*opened, shows_video(), layout);

    // Calls disable_opened and not on_press_close, so closing this panel leaves the visibility of
    // the shared one as it is.
    const auto close = while_alive(this, [this](SceneObject&) { disable_opened(); });
    for (auto* control : opened->get_all_in_children<FocusButtonBehaviour>(Include::Inactive))
        control->on_pressed_action = close;
    for (Button* button : opened->get_all_in_children<Button>(Include::Inactive)) {
        InstanceHolderExtension::SetInstance(button->object(), this);
    }
    opened->set_active(false);
}

void PelloraHotspot::keep_matching_close_controls() {
    // Picks the control that does not fit the device: with a controller, the front one is switched
    // off.
    const char* unused =
        Core::get_instance().has_controller() ? "on_hotspot_front_close" : "on_hotspot_controller_close";
    for (auto* view : opened->get_all_in_children<HotspotDeferredBehaviour>()) {
        if (SceneObject* control = view->object().find_descendant(unused)) control->set_active(false);
    }

    log::debug("====== hide_close_button:", hide_close_button);
    // Layout "default" keeps only CloseDefault, any other layout keeps only CloseFullscreen, and
    // hide_close_button removes both.
    if (layout != "default" || hide_close_button) destroy_child(*opened, "CloseDefault");
    if (layout == "default" || hide_close_button) destroy_child(*opened, "CloseFullscreen");
}

void PelloraHotspot::activate_opened() {
    // The views get their hotspot before the panel is activated, so that they have it from their
    // first active moment. The dimming is asked for at each opening, because the hotspot may have
    // been scored since the last one.
    for (HotspotRawimageBehaviour* view : opened_rawimages_) {
        view->hotspot = this;
        view->dim = HudManager::get_instance().is_dim_content(*this);
    }
    for (HotspotVideoBehaviour* view : opened_videos_) view->hotspot = this;
    if (auto* view = opened->get<HotspotAudioBehaviour>()) view->hotspot = this;
    for (auto* view : opened->get_all_in_children<HotspotTextBehaviour>(Include::Inactive)) view->hotspot = this;

    // The camera may have moved since create_opened, so a "3d" panel is turned to it again.
    if (placement == "3d") face_viewer(*opened);
    opened->set_active(true);
    on_hide();
}

// Also runs for hotspots in the shared panel. These have no `opened`, so only the flag and
// on_cancel concern them.
void PelloraHotspot::disable_opened() {
    is_opening = false;
    log::debug("disable_opened ");
    if (opened) {
        for (HotspotVideoBehaviour* view : opened_videos_) view->clear();
        if (auto* view = opened->get<HotspotAudioBehaviour>()) view->clear();
        opened->set_active(false);
    }
    // A scored hotspot that is to be removed skips on_cancel.
    if (!HudManager::get_instance().is_should_hidden(*this)) on_cancel();
}

}  // namespace pellora
