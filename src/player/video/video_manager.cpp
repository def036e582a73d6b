/*
 * Turns a video's name into something that can be opened, hands it to one of two back-ends and
 * follows a single zip extraction. The branding text is read on each call, so the choice of
 * back-end is made per video. Extraction is only started here: `extract_zip_update` has to be
 * called repeatedly to refresh the progress and finally run the callback.
 */
#include "player/video/video_manager.h"

#include "device/device_services.h"
#include "engine/host/host.h"
#include "engine/net/url.h"
#include "model/branding/branding.h"
#include "player/video/alt_video_manager.h"
#include "player/video/main_video_manager.h"

namespace pellora {
namespace {

constexpr std::string_view alternative_backend = "brovikvr_compatible";

}  // namespace

// Stream addresses pass unchanged. Of the rest, "a.mp4" becomes that name below the package
// folder, while an absolute path stays outside it.
std::string VideoManager::locate(const std::string& path) {
    if (url::is_web(path) || path.starts_with("rtsp://")) return path;
    // Joining leaves an absolute path as it is.
    return host::paths().package / url::file_path(path).value_or(path);
}

void VideoManager::load_and_play(const std::string& path, SceneObject& target, VideoOptions options) {
    // Both back-ends call `on_loop` only for a looping video, so without this a caller's callback
    // would not run.
    options.loop = options.autoplay = true;
    if (PelloraBranding::get_text(branding_id::video_backend, false) == alternative_backend) {
        AltVideoManager::get_instance().load_and_play(path, options.loop, options.autoplay, target, options.white);
    } else {
        MainVideoManager::get_instance().load_and_play(path, target, options);
    }
}

void VideoManager::remove_players(SceneObject& target) {
    // Both player classes derive from `VideoPlayer`, so one search finds either. The appliers are
    // separate components and need their own pass.
    for (VideoPlayer* player : target.get_all<VideoPlayer>()) {
        player->close();
        player->remove();
    }
    for (VideoMeshApplier* applier : target.get_all<VideoMeshApplier>()) applier->remove();
}

void VideoManager::extract_zip(const std::string& zip_file_path, const std::string& file_name,
                               const std::string& output_folder_path, std::function<void()> callback) {
    if (extract_zip_started) log::debug("Other zipping is in progress");
    extract_zip_callback_ = std::move(callback);
    extract_zip_progress = 0;
    extract_zip_completed = false;
    extract_zip_started = true;
    DeviceServices::get_instance().extract_zip(zip_file_path, file_name, output_folder_path);
}

void VideoManager::extract_zip_update() {
    if (!extract_zip_started) return;
    const DeviceServices::Extraction extraction = DeviceServices::get_instance().extraction();
    extract_zip_progress = extraction.percent;
    extract_zip_completed = extraction.completed;
    if (!extraction.completed) return;
    extract_zip_started = false;
    // The slot is emptied before the call, so a callback may start another extraction without
    // having its new callback wiped out.
    if (const auto callback = std::exchange(extract_zip_callback_, nullptr)) callback();
}

}  // namespace pellora
