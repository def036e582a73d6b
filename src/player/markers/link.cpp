/*
 * Makes a marker that leads to its destination or, if it has none, home. create may replace the
 * link's label by that of the destination, and fill puts the link's own label back when the record
 * is written to a reader, so the borrowed one is not stored. While the button's ring fills or
 * drains, the focus callbacks drive the overlay label in Core.
 */
#include "player/markers/link.h"

#include "core/core.h"
#include "engine/physics/collider.h"
#include "engine/reflect/reflect.h"
#include "input/focus/focus_button_behaviour.h"
#include "model/branding/branding.h"
#include "player/scene/media.h"

namespace pellora {

REFLECT(PelloraLink, PelloraBase3d, FIELD(type), FIELD(offset_x), FIELD(offset_y), FIELD(offset_x_view),
        FIELD(offset_y_view), FIELD(icon_thumbnail_path), FIELD(icon_contents_path), FIELD(icon_streaming),
        FIELD(label_size), FIELD(label_override));

REFLECT(PelloraLinkReader, PelloraBase3dReader, FIELD(type), FIELD(use_label), FIELD(offset_x), FIELD(offset_y),
        FIELD(offset_x_view), FIELD(offset_y_view), FIELD(icon_thumbnail_path), FIELD(icon_contents_path),
        FIELD(icon_streaming), FIELD(icon_size), FIELD(label_size), FIELD(label_override));

namespace {

/// The overlay label is opaque from a third of the fill on.
constexpr float overlay_gain = 3;

}  // namespace

// No destination is set, which is what makes on_next go home. The link is not added to any list
// here; the caller holds it.
std::shared_ptr<PelloraLink> PelloraLink::add_home(PelloraMedia& scene) {
    auto home = std::make_shared<PelloraLink>();
    home->media = &scene;
    home->icon_default_branding_level_id = branding_id::home_icon;
    // Just short of straight down, where a button would have no direction to face.
    home->offset_x_ratio = 50;
    home->offset_y_ratio = 99.9755859375f;
    // Keeps create from replacing the label set below.
    home->label_override = true;
    home->label = PelloraBranding::get_text(branding_id::home_label, true);
    return home;
}

std::shared_ptr<PelloraBaseReader> PelloraLink::create_reader() const {
    return std::make_shared<PelloraLinkReader>();
}

void PelloraLink::create(SceneObject* parent) {
    // Runs before the button is made, so that it is built with the borrowed label. With label "Go"
    // and destination "Hall", label becomes "Hall" and own_label_ "Go". On a second call the two
    // labels are equal, so "Go" is not overwritten.
    if (!label_override && destination && !destination->label.empty() && label != destination->label) {
        own_label_ = std::exchange(label, destination->label);
    }
    if (!link_object) PelloraBase3d::create(parent);
}

void PelloraLink::fill(PelloraBaseReader& reader) const {
    // The base has to fill first, or it would write the borrowed label over the restored one. If
    // label no longer equals the destination's, it was changed after create, and the changed text
    // is kept.
    PelloraBase3d::fill(reader);
    auto* shape = dynamic_cast<PelloraLinkReader*>(&reader);
    if (shape && own_label_ && !label_override && destination && label == destination->label)
        shape->label = *own_label_;
}

SceneObject* PelloraLink::create_link(Vec3 position, SceneObject* parent) {
    SceneObject* button = create_button("Prefabs/FocusButtonPelloraLink", position, parent);
    // Hotspots use the same prefab, so this is set on the link's button and not in the prefab.
    if (button) button->get<FocusButtonBehaviour>()->refocus = false;
    return button;
}

void PelloraLink::on_active_action(SceneObject& target, FocusData& focus) {
    Core::get_instance().overlay_text = label;
    on_inactive_action(target, focus);
}

void PelloraLink::on_inactive_action(SceneObject& target, FocusData& focus) {
    if (auto* sphere = target.get<SphereCollider>()) sphere->radius = size / 2;
    // A ring filled to 0.1 gives a visibility of 0.3. As on_active_action ends here too, both
    // directions follow the same curve.
    Core::get_instance().overlay_visibility = focus.current_filling() * overlay_gain;
}

void PelloraLink::on_next() {
    log::debug("PelloraLink:on_next()");
    // last_target is emptied as it is destroyed, so a repeated call cannot destroy it twice.
    if (SceneObject* pressed = std::exchange(last_target, nullptr)) pressed->destroy();
    if (destination) return destination->do_navigate();

    Core& core = Core::get_instance();
    const PelloraMedia *shown = PelloraMedia::active_media, *first = PelloraMedia::get_first();
    // The editor is chosen only in editor mode and from the first scene, compared by id. Without a
    // shown or a first scene it is false.
    const bool to_editor = core.enable_editor_mode && shown && first && shown->_id == first->_id;
    if (to_editor) log::debug("1st media home");
    core.to_home(to_editor);
}

void PelloraLink::do_preload() {
    // exchange returns the earlier value, so only the first call gets past this line.
    if (std::exchange(preload_started, true)) return;
    if (destination) {
        destination->do_preload(while_alive(this, [this] { preload_completed = true; }));
    } else {
        // With nothing to load, the preload counts as completed at once, or it would never be
        // reported as done.
        preload_completed = true;
    }
}

}  // namespace pellora
