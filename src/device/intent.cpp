/*
 * Turns requests to other applications into calls on DeviceServices. Text, pictures and links come
 * together in ShareText, SendImage and SendImplicitUrl, which the more specific functions build
 * on.
 */
#include "device/intent.h"

#include "core/settings.h"
#include "core/utils/date_utils.h"
#include "device/device_services.h"
#include "engine/base/files.h"
#include "engine/base/tasks.h"
#include "engine/host/host.h"

namespace pellora::Intent {

void ShareText(const std::string& text) {
    DeviceServices::get_instance().share(text);
}

void ShareTextFacebook(const std::string& text) {
    ShareText(text);
}

void ShareTextTwitter(const std::string& text, const std::string& url, const std::string& hashtags) {
    const std::string& site = Settings::get_instance().tweet_url;
    // Without a configured site there is no page to open, so the request is dropped.
    if (!site.empty()) SendImplicitUrl(concat(site, "/intent/tweet?url=", url, "&hashtags=", hashtags, "&text=", text));
}

void SendImage(const std::string& text, const std::string& path) {
    DeviceServices::get_instance().share(text, path);
}

void ShareCapture(const std::string& text) {
    const std::string now = DateUtils::to_string_with_format(DateUtils::local_now(), "yyyy-MM-dd-HH-mm-ss");
    const files::Path path = host::paths().data / concat("capture-", now, ".png");
    // The screen is captured here, while the task is being set up, so the picture shows this
    // moment; only encoding and writing are left to the task. Sharing waits for the result because
    // it passes on the path, which must lead to a finished file.
    tasks::run([path, picture = screen::capture()] { return files::write(path, picture.encode_png()); },
               [path, text](const Result<>& saved) {
                   if (!saved) return log::error("Cannot save the screenshot: ", saved.error());
                   SendImage(text, path);
               });
}

void SendImplicitUrl(const std::string& url) {
    if (!url.empty()) DeviceServices::get_instance().open_url(url);
}

void OpenRate(const std::string& package_name) {
    SendImplicitUrl("market://details?id=" + package_name);
}

void OpenGallery() {
    DeviceServices::get_instance().pick_video();
}

}  // namespace pellora::Intent
