/*
 * Keeps the last file handed over by the platform, forwards gallery and volume requests to
 * DeviceServices, and produces video thumbnails. A thumbnail request parks its receiver under the
 * save path; on_post_execute_thumbnail takes it out again and delivers the texture from the cache
 * or from disk.
 */
#include "device/intent_plugin.h"

#include "device/device_services.h"
#include "engine/base/files.h"
#include "engine/host/host.h"
#include "engine/render/texture.h"

namespace pellora {

std::string IntentPlugin::get_path() {
    // The percent sign is escaped so that decoding the URI gives the name back: "50%.mp4" becomes
    // "50%25.mp4".
    if (const auto file = host::take_opened_file()) path_ = "file://" + replace_all(*file, "%", "%25");
    return path_;
}

void IntentPlugin::open_gallery() {
    DeviceServices::get_instance().pick_video();
}

void IntentPlugin::volume_raise() {
    DeviceServices::get_instance().change_volume(1);
}

void IntentPlugin::volume_lower() {
    DeviceServices::get_instance().change_volume(-1);
}

void IntentPlugin::create_and_save_thumbnail(const std::string& video_path, const std::string& save_path,
                                             bool require_micro, bool async, SceneObject* target,
                                             ThumbnailAction action) {
    // The receiver must be stored before the file check, since an existing file completes the
    // request at once and the completion looks it up here.
    if (async) async_receivers_[save_path] = {target, std::move(action)};
    if (files::is_file(save_path)) return on_post_execute_thumbnail(save_path);
    const auto done = [this, save_path](bool saved) {
        if (saved) return on_post_execute_thumbnail(save_path);
        // No file will come, so the receiver is dropped without a call.
        async_receivers_.erase(save_path);
    };
    DeviceServices::get_instance().create_thumbnail(video_path, save_path, require_micro, while_alive(this, done));
}

void IntentPlugin::on_post_execute_thumbnail(const std::string& save_path) {
    // Extracting removes the entry, so a receiver is served at most once. A request without async
    // left no entry and ends here.
    auto waiting = async_receivers_.extract(save_path);
    if (!waiting) return;
    const auto deliver = [this, save_path,
                          receiver = std::move(waiting.mapped())](const Result<std::shared_ptr<Texture>>& texture) {
        if (!texture) return log::warning("Cannot load the thumbnail ", save_path, ": ", texture.error());
        cache_[save_path] = *texture;
        if (receiver.target && receiver.action) receiver.action(*receiver.target, *texture);
    };
    if (const auto cached = cache_.find(save_path); cached != cache_.end()) return deliver(cached->second);
    Texture::load_async(save_path, while_alive(this, deliver));
}

std::string PelloraUtils::get_icon_path(std::string path) {
    // "clip.mp4" becomes "clip.png".
    for (const std::string_view extension : supported_video_format) path = replace_all(path, extension, ".png");
    return path;
}

}  // namespace pellora
