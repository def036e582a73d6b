/*
 * Handles what a hotspot does when it is created, pressed, looked away from and closed. A press
 * closes the other stick panels of the scene, and on_next then either opens the hotspot's own
 * panel or hands the hotspot to the views of the shared one, which are kept in Core. For the
 * shared panel, open_shared stores the gaze direction and update compares the current one with it
 * until the viewer has looked away. The autoplay helpers build hotspots in code and add them to
 * the project once they are stored.
 */
#include "player/markers/hotspot.h"

#include "core/binding/instance_holder.h"
#include "core/core.h"
#include "engine/physics/collider.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/controls.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "player/cinema/cinema.h"
#include "player/hud/hud_manager.h"
#include "player/scene/media.h"
#include "player/views/hotspot_views.h"

namespace pellora {

// clang-format off
REFLECT(PelloraHotspot, PelloraBase3d,
        FIELD(type), FIELD(use_label), FIELD(use_text), FIELD(text), FIELD(text_font), FIELD(text_size),
        FIELD(text_wrap), FIELD(text_align_horizontal), FIELD(text_align_vertical), FIELD(offset_x), FIELD(offset_y),
        FIELD(offset_x_view), FIELD(offset_y_view), FIELD(icon_thumbnail_path), FIELD(icon_contents_path),
        FIELD(image_thumbnail_path), FIELD(image_contents_path), FIELD(audio_thumbnail_path),
        FIELD(audio_contents_path), FIELD(layout), FIELD(stick), FIELD(image_size), FIELD(hide_close_button),
        FIELD(keep_open_when_another_hotspot_opened), METHOD(on_hotspot_front_close));

REFLECT(PelloraHotspotReader, PelloraBase3dReader,
        FIELD(type), FIELD(use_label), FIELD(use_text), FIELD(text), FIELD(text_font), FIELD(text_size),
        FIELD(text_wrap), FIELD(text_align_horizontal), FIELD(text_align_vertical), FIELD(offset_x), FIELD(offset_y),
        FIELD(offset_x_view), FIELD(offset_y_view), FIELD(icon_thumbnail_path), FIELD(icon_contents_path),
        FIELD(image_thumbnail_path), FIELD(image_contents_path), FIELD(audio_thumbnail_path),
        FIELD(audio_contents_path), FIELD(layout), FIELD(stick), FIELD(image_size), FIELD(icon_size),
        FIELD(hide_close_button), FIELD(keep_open_when_another_hotspot_opened));
// clang-format on

namespace {

/// The chord between two directions of gaze beyond which the viewer has looked away: about 38 degrees.
constexpr float look_away_chord = 0.65f;

/// Where the viewer looks within the scene, whether the head has turned or a drag has turned the scene.
Vec3 gaze_direction() {
    const pellora_cinema* cinema = pellora_cinema::active;
    // Without a head to follow, the direction is the same at every call, so update finds a
    // distance of 0 and the viewer never counts as having looked away.
    if (!cinema || !cinema->head_object) return axis::forward;
    // The inverse takes the drag back out: turning the scene one way changes the result just as
    // turning the head the other way does.
    return glm::inverse(cinema->root_touch_object->rotation()) * cinema->head_object->forward();
}

/// Gives `hotspot` to those of the views that have its layout, and takes theirs from all others.
template <class View>
void hand_to(const std::vector<Handle<View>>& views, PelloraHotspot* hotspot) {
    for (View* view : views) {
        if (!view) continue;
        view->hotspot = hotspot && view->layout == hotspot->layout ? hotspot : nullptr;
        // A press on the picture reaches the hotspot through this button.
        if (auto* button = view->object().template get_in_children<Button>(Include::Inactive); button && hotspot) {
            InstanceHolderExtension::SetInstance(button->object(), hotspot);
        }
    }
}

/// Null empties the panel.
void show_in_shared_panel(PelloraHotspot* hotspot) {
    // A hotspot with a picture gives null to the video views, and one with a video gives null to
    // the picture views, so nothing of the previous hotspot stays beside the new one.
    const Core& core = Core::get_instance();
    hand_to(core.active_hotspot_rawimages, hotspot && hotspot->shows_picture() ? hotspot : nullptr);
    hand_to(core.active_hotspot_videos, hotspot && hotspot->shows_video() ? hotspot : nullptr);
    for (HotspotTextBehaviour* view : core.active_hotspot_texts) {
        if (view) view->hotspot = hotspot;
    }
    // Skipped when the view already has this hotspot, so that opening it again does not clear its
    // sound. clear runs while the view still holds the old hotspot.
    if (HotspotAudioBehaviour* view = core.active_hotspot_audio; view && view->hotspot != hotspot) {
        view->clear();
        view->hotspot = hotspot;
    }
}

bool is_in_shared_panel(const PelloraHotspot& hotspot) {
    // show_in_shared_panel gives all text views the same hotspot, even one without text, so the
    // first view is enough to tell whose panel it is.
    const auto& views = Core::get_instance().active_hotspot_texts;
    return !views.empty() && views.front() && views.front()->hotspot == &hotspot;
}

void store_and_add(std::shared_ptr<PelloraHotspot> hotspot, PelloraHotspot::Callback after_callback,
                   std::function<void()> on_failure, const std::optional<std::string>& project = {}) {
    // The callback shares ownership, which keeps the new hotspot alive until the answer comes. It
    // joins the list before after_callback runs, so that the callback can already find it there.
    const auto add = [hotspot, after_callback](PelloraBase&) {
        // Only a hotspot that the console has stored has an id.
        if (hotspot->_id.empty()) return;
        DataManager::get_instance().hotspots.push_back(hotspot);
        if (after_callback) after_callback(*hotspot);
    };
    // on_failure is moved here, so this path has to return before the move below.
    if (project) return hotspot->sync_to(*project, add, std::move(on_failure));
    hotspot->sync(add, std::move(on_failure));
}

}  // namespace

std::shared_ptr<PelloraHotspot> PelloraHotspot::create_autoplay_hotspot() {
    auto timed = std::make_shared<PelloraHotspot>();
    // As a stick hotspot it has its own panel and is passed over by the look-away check in update,
    // so a turned head does not close it.
    timed->stick = timed->hide_trigger = timed->use_hidden_icon = timed->hide_close_button = true;
    timed->use_play_start = timed->use_play_end = timed->use_show_start = timed->use_show_end = true;
    return timed;
}

void PelloraHotspot::add_text(PelloraMedia& scene, float start, float end, Callback after_callback,
                              std::function<void()> on_failure) {
    const auto timed = create_autoplay_hotspot();
    timed->media = &scene;
    timed->marker_type = "text";
    timed->play_start = start;
    timed->play_end = end;
    store_and_add(timed, std::move(after_callback), std::move(on_failure));
}

void PelloraHotspot::add_voice(PelloraMedia& scene, PelloraFile& voice, float start, float end, Callback after_callback,
                               std::function<void()> on_failure, const std::optional<std::string>& project) {
    const auto timed = create_autoplay_hotspot();
    timed->media = &scene;
    timed->marker_type = "audio";
    timed->audio = &voice;
    // The marker's show window is set equal to its play window: 2000 to 7000 ms for both, say.
    timed->play_start = timed->show_start = start;
    timed->play_end = timed->show_end = end;
    store_and_add(timed, std::move(after_callback), std::move(on_failure), project);
}

std::shared_ptr<PelloraBaseReader> PelloraHotspot::create_reader() const {
    return std::make_shared<PelloraHotspotReader>();
}

// `image` holds pictures and videos alike, and its element tells them apart. Without an image both
// this and shows_video are false.
bool PelloraHotspot::shows_picture() const {
    return image && image->element == "image";
}

bool PelloraHotspot::shows_video() const {
    return image && image->element == "video";
}

void PelloraHotspot::create(SceneObject* parent) {
    if (link_object) return;
    PelloraBase3d::create(parent);
    if (!stick) return;
    // The panel is built along with the button, though closed, because on_next only activates a
    // panel and never makes one.
    position_opened = get_position();
    create_opened(position_opened, parent);
}

SceneObject* PelloraHotspot::create_link(Vec3 place, SceneObject* parent) {
    return create_button("Prefabs/FocusButtonPelloraLink", place, parent);
}

void PelloraHotspot::destroy() {
    // `opened` is emptied before the panel is destroyed, so a second destroy finds nothing to do.
    // The shared panel is emptied only if it shows this hotspot; otherwise it belongs to another.
    if (SceneObject* panel = std::exchange(opened, nullptr)) panel->destroy();
    if (is_in_shared_panel(*this)) show_in_shared_panel(nullptr);
    is_opening = false;
    PelloraBase3d::destroy();
}

void PelloraHotspot::on_download() {
    log::debug("on_download");
}

void PelloraHotspot::update(int current_time) {
    PelloraBase3d::update(current_time);
    // The distance between two unit directions is twice the sine of half their angle: 30 degrees
    // gives 0.52 and keeps the panel, 45 degrees gives 0.77 and closes it.
    if (stick || !is_opening || glm::distance(gaze_direction(), opened_direction_) <= look_away_chord) return;
    // The panel fades as the button's ring drains. Where rings stand still, it goes at once.
    const bool fades = Core::get_instance().enable_gazing();
    // on_press_close also lowers the visibility shared by all hotspots. If another hotspot has
    // taken over the panel, that would hide the other's content, so this one only ends its own
    // opening.
    if (fades || play_running || !is_in_shared_panel(*this)) {
        disable_opened();
    } else {
        on_press_close();
    }
}

void PelloraHotspot::on_show_start() {
    // While its own panel is open the button stays hidden, even if its show window starts just
    // then. So does a scored marker when scoring removes markers.
    if (is_stick_opened() || HudManager::get_instance().is_should_hidden(*this)) {
        on_hide();
    } else {
        PelloraBase3d::on_show_start();
    }
}

void PelloraHotspot::on_focus_button_pressed(SceneObject* go) {
    // For a stick hotspot the button is a toggle. Any other never counts as stick-opened, so each
    // press opens it anew.
    if (is_stick_opened()) {
        on_press_close();
    } else {
        on_press();
    }
}

void PelloraHotspot::on_press() {
    close_other_hotspots();
    PelloraBase3d::on_press();
}

void PelloraHotspot::close_other_hotspots() {
    for (const auto& other : DataManager::get_instance().hotspots) {
        // Only stick panels of the active scene are closed here. The shared panel needs no
        // closing, as on_next refills or empties it when it opens something.
        if (other.get() == this || other->media != PelloraMedia::active_media) continue;
        if (other->is_stick_opened() && !other->keep_open_when_another_hotspot_opened) other->on_press_close();
    }
}

void PelloraHotspot::on_next() {
    log::debug("PelloraHotspot on_next");
    is_opening = true;
    if (!stick) return open_shared();
    // Stops if the panel could not be made or is already open, so a repeated call does not hand
    // out the views again.
    if (!opened || opened->active_self()) return;
    reset_filling();
    // With nothing to show or play, the panel stays closed and the shared one is left alone.
    if (!image && text.empty() && !audio && !music) return;
    show_in_shared_panel(nullptr);
    activate_opened();
}

void PelloraHotspot::open_shared() {
    if (link_object) link_object->set_active(true);
    // The reference for update: the angle is measured from where the viewer looked at opening, not
    // from the hotspot's own position.
    opened_direction_ = gaze_direction();
    // The gaze may wander a little while the viewer reads.
    if (auto* sphere = last_target ? last_target->get<SphereCollider>() : nullptr) sphere->radius = size;
    Core::get_instance().hotspot_visiblity = 1;
    if (!image) log::debug("Hotspot: image is null");
    show_in_shared_panel(this);
}

void PelloraHotspot::on_press_close() {
    disable_opened();
    float& visibility = Core::get_instance().hotspot_visiblity;
    // Lowers 1 to 0 but keeps a value that is already below 0.
    visibility = std::min(visibility, 0.0f);
}

void PelloraHotspot::on_video_loop() {
    // A stick panel closes after one run of its video. In the shared panel the video may go on
    // looping.
    if (stick) on_press_close();
}

}  // namespace pellora
