// A scene's markers, and the preloading of the scenes that its links lead to.

#include <algorithm>

#include "model/data_manager.h"
#include "model/files/file.h"
#include "model/records/action.h"
#include "model/records/mesh.h"
#include "player/cinema/cinema.h"
#include "player/inputs/input.h"
#include "player/markers/hotspot.h"
#include "player/markers/link.h"
#include "player/scene/media.h"

namespace pellora {

// Returns a copy, so a caller can go on looping while a marker's action causes a new search that
// refills `markers_`.
std::vector<PelloraBase3d*> PelloraMedia::markers() const {
    const auto& data = DataManager::get_instance();
    const std::array<std::size_t, 5> lengths{data.hotspots.size(), data.links.size(), data.actions.size(),
                                             data.inputs.size(), data.meshes.size()};
    // A marker's `media` has to be set by the time of the search: a later change to it leaves the
    // lengths equal and the old result in use.
    if (markers_found_ && lengths == marker_list_lengths_) return markers_;
    markers_.clear();
    // Generic because each list holds another class of marker.
    const auto collect = [&](const auto& list) {
        for (const auto& marker : list) {
            if (marker->media == this) markers_.push_back(marker.get());
        }
    };
    // The sequence of these calls is also the sequence of creation, since
    // `on_update_markers_creation` takes the first marker still waiting.
    collect(data.hotspots);
    collect(data.links);
    collect(data.actions);
    collect(data.inputs);
    collect(data.meshes);
    marker_list_lengths_ = lengths;
    markers_found_ = true;
    return markers_;
}

// Only raises flags; the creating itself is spread over the following frames.
void PelloraMedia::init_markers() {
    for (PelloraBase3d* marker : markers()) marker->set_should_create();
}

// The flag is read after the creation step, so the frame that finds nothing left to create already
// updates the markers. With three markers, frames one to three create and the fourth updates.
void PelloraMedia::on_update_markers(pellora_cinema& cinema) {
    on_update_markers_creation(cinema);
    if (!in_marker_creation) on_update_markers_idle(cinema);
}

// Creates at most one marker per call, so a scene with many does not stall a single frame.
void PelloraMedia::on_update_markers_creation(pellora_cinema& cinema) {
    const auto own = markers();
    const auto waiting = std::ranges::find_if(own, &PelloraBase3d::is_should_create);
    if (waiting == own.end()) {
        in_marker_creation = false;
        return;
    }
    // Also a marker that has its button already must not hold up those behind it.
    (*waiting)->reset_on_create();
    (*waiting)->create(cinema.root_object);
}

void PelloraMedia::on_update_markers_idle(pellora_cinema& cinema) {
    // A marker can press itself, lead home and have the project loaded anew.
    const auto own = markers();
    // Handles rather than raw pointers, so that a marker destroyed by an earlier one's update
    // tests as null and is skipped.
    for (const auto& marker : std::vector<Handle<PelloraBase3d>>(own.begin(), own.end())) {
        if (marker) marker->update(cinema.get_current_time());
    }
    // The local copy keeps the link alive if its own update ends the visit, because `destroy`
    // empties `auto_link_`.
    if (const auto link = auto_link_) {
        log::debug("auto_link updated");
        link->update(cinema.get_current_time());
    }
}

void PelloraMedia::destroy_markers() {
    for (PelloraBase3d* marker : markers()) {
        // Markers can be destroyed while some still wait for creation; without the reset a later
        // frame would create them after all.
        marker->reset_on_create();
        marker->destroy();
    }
}

void PelloraMedia::on_hide_all_markers(const Value& data) {
    for (PelloraBase3d* marker : markers()) marker->on_hide();
}

void PelloraMedia::on_show_all_markers(const Value& data) {
    for (PelloraBase3d* marker : markers()) marker->on_cancel();
}

void PelloraMedia::on_start_preload() {
    for (const auto& link : DataManager::get_instance().links) {
        // Links without a destination or back to this same scene have nothing to load ahead.
        if (link->media == this && link->destination && link->destination != this) link->set_should_preload();
    }
}

// Starts on one link per call and always on the first that still waits. Once none does,
// `in_preloading` drops and `on_update` turns to the markers from the next frame.
void PelloraMedia::on_upload_preload_worker() {
    const auto& links = DataManager::get_instance().links;
    const auto waiting = std::ranges::find_if(links, &PelloraBase3d::is_should_preload);
    in_preloading = waiting != links.end();
    if (in_preloading) (*waiting)->do_preload();
}

void PelloraMedia::do_preload(std::function<void()> completed) {
    // Only pictures are kept ahead, so nothing else is waited for.
    if (is_video()) return completed();
    if (is_cubic()) return recursive_preload(0, std::move(completed));
    // Reports completion even with nothing to load, so that the caller is not left waiting.
    if (!file) return completed();
    file->preload_async([completed](int) { completed(); }, 0);
}

// Loads the faces one after another, each callback starting the next. The chain ends at the end of
// the list or at the first missing face, and reports completion in both cases.
void PelloraMedia::recursive_preload(int index, std::function<void()> completed) {
    if (index > 0) log::debug("preloading: ", index);
    if (index >= std::ssize(renditions) || !renditions[index]) return completed();
    const auto go_on = [this, completed](int next) { recursive_preload(next, completed); };
    // The callback can arrive after the scene is gone, and it uses `this`, hence the guard.
    renditions[index]->preload_async(while_alive(this, go_on), index);
}

}  // namespace pellora
