/*
 * Handles the steps between a project and its viewer: a question about the network, and a picture
 * screen that moves on by a choice or by a full progress bar. Choices write the view and tracking
 * modes to the core before moving on. Button events, the download and the offline check all meet
 * in on_next, where one flag lets only the first through.
 */
#include "screens/steps/next.h"

#include "core/core.h"
#include "engine/ui/controls.h"
#include "model/branding/branding.h"
#include "model/files/file.h"
#include "model/levels/branding_level.h"
#include "screens/download/download_counter.h"
#include "screens/events.h"
#include "screens/widgets/ugui_extension.h"
#include "services/cache/cache_file_manager.h"

namespace pellora {
namespace {

using Tracking = VRUtils::VRHeadTrakingMode;

/// What each way of moving on changes first.
struct Choice {
    // An empty optional leaves the core's present value alone. Switching dual view on also sets
    // rich tracking, while switching it off keeps the tracking mode.
    const char* event;
    std::optional<bool> dual_view;
    std::optional<Tracking> tracking;
};
// The event handlers keep references to these entries, so the table must outlive the screens.
constexpr Choice choices[] = {
    {"on_next", {}, {}},
    {"on_dualview_on", true, Tracking::Rich},
    {"on_dualview_off", false, {}},
    {"on_gyro_on", {}, Tracking::Rich},
    {"on_gyro_off", {}, Tracking::Nothing},
};

/// Switches off an image that is meant for the other kind of view.
RawImage* take_image(const std::string& key) {
    SceneObject* object = scenes::find(key);
    if (!object) return nullptr;
    // In dual view a key containing "dualview_off" is hidden, otherwise one containing
    // "dualview_on". Plain "background_image" contains neither and stays in both.
    if (!contains(key, Core::get_instance().dual_view ? "dualview_off" : "dualview_on")) return object->get<RawImage>();
    object->set_active(false);
    return nullptr;
}

}  // namespace

void pellora_next_dialog::on_start() {
    pellora_base::on_start();
    const auto request = pending_request([] { EventManager::get_instance().execute("on_back"); });
    text = uGUIExtension::find<Text>("dialog_text");
    if (text) text->text = download_question(request->total);
    // The handlers capture the request by value because the local ends with on_start. Permission
    // comes before on_next so that it is in place when the request continues.
    on_event(*this, "on_network_on", [request] {
        Core::get_instance().cache_file_manager->accept_career_network();
        request->on_next();
    });
    on_event(*this, "on_network_off", [request] { request->on_cancel(); });
}

void pellora_next_simple::on_start() {
    pellora_base::on_start();
    init_events();
    init_images();
    download_slider = uGUIExtension::find<Slider>("download_slider");
    // Without a bar the download is not watched, and the screen waits for one of the events.
    if (!download_slider) return;
    update_download();
    // Offline the step does not wait for the bar. If the update above has moved on already, this
    // call has no effect.
    if (!Core::get_instance().cache_file_manager->is_online()) on_next();
}

void pellora_next_simple::on_update() {
    pellora_base::on_update();
    if (download_slider) update_download();
}

void pellora_next_simple::on_next() {
    // The flag is set before the call, so a nested call does nothing.
    if (!std::exchange(moved_on_, true)) PelloraBranding::on_next_branding();
}

void pellora_next_simple::init_events() {
    for (const Choice& choice : choices) {
        on_event(*this, choice.event, [this, &choice] {
            // Checked before the core is touched, so a late press cannot change the modes after
            // the step has moved on.
            if (moved_on_) return;
            Core& core = Core::get_instance();
            core.dual_view = choice.dual_view.value_or(core.dual_view);
            core.headtracking_mode = choice.tracking.value_or(core.headtracking_mode);
            on_next();
        });
    }
}

void pellora_next_simple::init_images() {
    for (const char* key : {"background_image", "background_image_dualview_on", "background_image_dualview_off"}) {
        // Done even without an active branding, so the image for the other view is hidden in any
        // case.
        images[key] = take_image(key);
    }
    if (!PelloraBranding::active_branding) return;
    for (const PelloraBranding* child : PelloraBranding::active_branding->children) {
        const auto* level = child && child->file ? child->get_level() : nullptr;
        if (!level || level->element != "image") continue;
        const auto image = images.find(level->tag);
        // A hidden or absent image is null in the map, and its file is not assigned.
        if (image != images.end() && image->second) child->file->assign_image(*image->second);
    }
}

void pellora_next_simple::update_download() {
    CacheFileManager& cache = *Core::get_instance().cache_file_manager;
    download_slider->set_value(cache.visual_progress());
    if (cache.visual_progress() >= 1) on_next();
}

}  // namespace pellora
