#pragma once

#include "screens/canvas/canvas_base.h"
#include "screens/download/download_counter.h"

namespace pellora {

class PelloraFile;

/// Lets the viewer stream the project's media, or download them first and then play.
class canvas_download_or_streaming final : public canvas_base {
public:
    bool downloading = false, downloaded = false;
    /// What the project needs and the cache lacks.
    std::shared_ptr<CacheFileRequest> request;
    float total_progress = 0;
    /// A failure that the next frame will report.
    std::optional<std::string> download_failed_message;
    Handle<PelloraFile> failed_file;

    // Wired by the template. The background and the three choices each hold a raw image.
    Handle<SceneObject> background_image_go, on_download_go, on_download_play_go, on_streaming_go;
    Handle<SceneObject> on_download_focus_indicator_go, on_download_cancel_go, progress_slider_go, progress_text_go;
    /// Optional: tells how much there is to download.
    Handle<Text> summary_text;

    Handle<Slider> progress_slider;
    Handle<Text> local_progress_text;
    Handle<RawImage> on_download_image;

    void on_start() override;
    void on_update() override;

    void do_download();
    void do_cancel();
    void do_play();

private:
    void init_request();
    void init_events();
    void init_ui();
    void update_ui();
    void update_download_failed();
};

/// Downloads the active request, then goes on.
class canvas_next_download final : public canvas_base, public DownloadCounter {
public:
    Handle<Slider> download_slider;
    Handle<Text> text;

    void on_start() override;
    void on_update() override;
    void on_destroy() override { cancel_download(); }

private:
    void on_cancel();
    void update_ui();

    std::shared_ptr<CacheFileRequest> request_;
};

/// Shows how far a video archive has been unpacked.
class canvas_progress final : public canvas_base {
public:
    Handle<Slider> progress_slider;
    Handle<Text> local_progress_text;

    void on_start() override;
    void on_update() override;
};

/// Tells the viewer of the latest incident.
class canvas_incident final : public canvas_base {
public:
    Handle<Text> incident_text;

    void on_start() override;
    void on_incident_ok() { object().set_active(false); }
};

}  // namespace pellora
