#include "screens/download/download_screens.h"

#include "analytics/incident_manager.h"
#include "core/core.h"
#include "engine/ui/controls.h"
#include "model/branding/branding.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "player/video/video_manager.h"
#include "screens/events.h"
#include "screens/widgets/ugui_extension.h"
#include "services/cache/cache_file_manager.h"

namespace pellora {
namespace {

using canvas_base_enstension::find_from_children;

constexpr Color busy_tint{0.5f, 0.5f, 0.5f};

void show_setting_picture(int branding_level_id, SceneObject& holder) {
    const auto* setting = PelloraBranding::get(branding_level_id);
    auto* image = holder.get_in_children<RawImage>(Include::Inactive);
    if (setting && setting->file && image) setting->file->assign_image(*image);
}

std::string summary_of(const CacheFileRequest& request) {
    const std::size_t count = request.url_maps.size();
    return concat(count, count == 1 ? " file, " : " files, ", format_megabytes(request.total), " MB");
}

}  // namespace

void canvas_download_or_streaming::on_start() {
    canvas_base::on_start();
    init_request();
    init_events();
    init_ui();
}

void canvas_download_or_streaming::on_update() {
    canvas_base::on_update();
    update_ui();
    update_download_failed();
}

void canvas_download_or_streaming::init_request() {
    request = uncached_media_request();
    if (summary_text) summary_text->text = summary_of(*request);
}

void canvas_download_or_streaming::init_events() {
    const auto deliver = [](bool download) { DataManager::get_instance().change_all_media_delivery(true, download); };
    on_event(*this, "on_download", [=, this] {
        deliver(true);
        do_download();
    });
    on_event(*this, "on_streaming", [=, this] {
        deliver(false);
        do_play();
    });
    on_event(*this, "on_download_play", [=, this] {
        deliver(true);
        do_play();
    });
    on_event(*this, "on_download_cancel", [this] { do_cancel(); });
}

void canvas_download_or_streaming::init_ui() {
    progress_slider = find_from_children<Slider>(*progress_slider_go, "progress_slider");
    local_progress_text = find_from_children<Text>(*progress_text_go, "progress_text");
    on_download_image = on_download_go->get_in_children<RawImage>(Include::Inactive);
    if (Core::get_instance().skip_home_enabled()) {
        background_image_go->set_active(false);
    } else {
        show_setting_picture(branding_id::download_background, *background_image_go);
    }
    show_setting_picture(branding_id::download_choice_image, *on_download_go);
    show_setting_picture(branding_id::play_downloaded_choice_image, *on_download_play_go);
    show_setting_picture(branding_id::streaming_choice_image, *on_streaming_go);
    update_ui();
}

void canvas_download_or_streaming::update_ui() {
    if (request) {
        const bool playable = !request->required || downloaded;
        on_download_play_go->set_active(playable);
        on_download_go->set_active(!playable);
        on_streaming_go->set_active(!playable);
    }
    for (SceneObject* part : {progress_slider_go, progress_text_go, on_download_cancel_go}) {
        part->set_active(downloading);
    }
    on_download_focus_indicator_go->set_active(!downloading);
    on_download_image->color = downloading ? busy_tint : Color::white;
    progress_slider->set_value(total_progress);
    local_progress_text->text = concat(static_cast<int>(total_progress * 100), "%");
}

void canvas_download_or_streaming::do_download() {
    if (downloaded || downloading || !request || !request->required) return;
    downloading = true;
    DownloadCallbacks callbacks;
    callbacks.on_progress =
        while_alive(this, [this](const DownloadProgress& report) { total_progress = report.total_progress; });
    callbacks.on_save = while_alive(this, [this] {
        downloading = false;
        downloaded = true;
    });
    callbacks.on_failed = while_alive(this, [this](const std::string& message, const CacheFile& file) {
        download_failed_message = message;
        failed_file = file.file;
    });
    Core::get_instance().cache_file_manager->start(nullptr, *request, std::move(callbacks));
}

void canvas_download_or_streaming::update_download_failed() {
    const auto message = std::exchange(download_failed_message, std::nullopt);
    if (!message) return;
    if (const PelloraFile* file = std::exchange(failed_file, nullptr)) {
        IncidentManager::get_instance().report_video(file, "download_error", *message, true);
    }
    do_cancel();
    if (summary_text) summary_text->text = "The download failed. Try again?";
}

void canvas_download_or_streaming::do_cancel() {
    Core::get_instance().cache_file_manager->cancel_all_large_file_manager();
    downloading = downloaded = false;
    total_progress = 0;
    init_request();
    log::debug("do_cencel is completed");
}

void canvas_download_or_streaming::do_play() {
    PelloraBranding::on_next_branding();
}

void canvas_next_download::on_start() {
    canvas_base::on_start();
    download_slider = uGUIExtension::find<Slider>("download_slider");
    text = uGUIExtension::find<Text>("download_text");
    on_event(*this, "on_cancel", [this] { on_cancel(); });
    // What has not been downloaded can still be streamed.
    request_ = pending_request(PelloraBranding::on_next_branding);
    start_download(*this, *request_);
}

void canvas_next_download::on_update() {
    canvas_base::on_update();
    update_ui();
    if (take_completion()) request_->on_next();
}

void canvas_next_download::on_cancel() {
    cancel_download();
    request_->on_cancel();
}

void canvas_next_download::update_ui() {
    if (download_slider) download_slider->set_value(DownloadCounter::progress);
    if (text) text->text = counter_text();
}

void canvas_progress::on_start() {
    canvas_base::on_start();
    progress_slider = find_from_children<Slider>(object(), "progress_slider");
    local_progress_text = find_from_children<Text>(object(), "progress_text");
}

void canvas_progress::on_update() {
    canvas_base::on_update();
    const int percent = VideoManager::get_instance().extract_zip_progress;
    if (progress_slider) progress_slider->set_value(percent / 100.0f);
    if (local_progress_text) local_progress_text->text = concat("Optimizing ... ", percent, "%");
}

void canvas_incident::on_start() {
    canvas_base::on_start();
    on_event(*this, "on_incident_ok", [this] { on_incident_ok(); });
    incident_text = find_from_children<Text>(object(), "incident_text");
    if (!incident_text) return;
    incident_text->text.clear();
    if (const auto& incident = IncidentManager::get_instance().latest_incident) {
        incident_text->text = incident->incident_type +
                              " is occured.\nThis error is reported to app developer.\nSorry for your inconvenience.";
    }
}

}  // namespace pellora
