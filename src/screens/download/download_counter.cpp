#include "screens/download/download_counter.h"

#include "core/core.h"
#include "engine/assets/resources.h"
#include "engine/base/files.h"
#include "model/branding/branding.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "services/cache/cache_file_manager.h"

namespace pellora {
namespace {

std::string fill_counter(std::string_view total_count, std::string_view count, std::string_view percent) {
    std::string text = PelloraBranding::get_text(branding_id::download_progress_text, true);
    text = replace_all(text, "{{total_count}}", total_count);
    text = replace_all(text, "{{count}}", count);
    return replace_all(text, "{{percent}}", percent);
}

/// Not a 3D package's sources, nor a rendition that only serves for streaming or for another platform.
bool is_played_offline(const PelloraFile& file) {
    if (file.element == "google-poly" || file.extension == ".zip") return false;
    if (contains(file.element, "assetbundle")) return file.rendition_id == "android" || file.rendition_id == "scripts";
    return file.element != "video" || file.parent.value_or("").empty();
}

bool is_on_device(const PelloraFile& file) {
    return file.is_sdcard_path_available() || file.is_copied_path_available() ||
           files::is_file(file.get_streaming_path()) || resources::find_file(file.resource_path());
}

}  // namespace

void DownloadCounter::start_download(const Object& owner, const CacheFileRequest& request) {
    *this = {};
    for (const auto& entry : request.url_maps) urls.push_back(entry.url);
    urls_count_to_download = static_cast<int>(urls.size());
    completed = urls.empty();
    if (completed) return;

    DownloadCallbacks callbacks;
    callbacks.on_progress = while_alive(&owner, [this](const DownloadProgress& report) {
        progress = report.local_progress;
        count_arrived(report.proceeded_count);
    });
    callbacks.on_completed = while_alive(&owner, [this](const std::string&) { count_arrived(urls.size()); });
    callbacks.on_failed = while_alive(&owner, [this](const std::string&, const CacheFile&) { failed = true; });
    Core::get_instance().cache_file_manager->start(nullptr, request, std::move(callbacks));
}

void DownloadCounter::count_arrived(std::size_t files) {
    while (downloaded_urls.size() < std::min(files, urls.size())) on_completed(urls[downloaded_urls.size()]);
}

void DownloadCounter::on_completed(const std::string& url) {
    downloaded_urls.push_back(url);
    log::debug("count ", downloaded_urls.size(), ":", urls_count_to_download);
    if (std::ssize(downloaded_urls) >= urls_count_to_download) completed = true;
}

void DownloadCounter::cancel_download() {
    if (!completed && !urls.empty()) Core::get_instance().cache_file_manager->cancel(urls);
}

bool DownloadCounter::take_completion() {
    return completed && !std::exchange(completed_executed, true);
}

std::string DownloadCounter::counter_text() const {
    if (failed) return "The download failed.";
    return fill_counter(concat(urls.size()), concat(std::min(urls.size(), downloaded_urls.size() + 1)),
                        concat(static_cast<int>(progress * 100)));
}

std::string DownloadCounter::idle_counter_text() {
    return fill_counter("-", "-", "-");
}

std::string format_megabytes(std::int64_t bytes) {
    return format_fixed(static_cast<double>(std::max<std::int64_t>(bytes, 0) / 1024) / 1024, 1);
}

std::string download_question(std::int64_t bytes) {
    return replace_all(PelloraBranding::get_text(branding_id::download_confirmation_text, true),
                       "{{total_download_size}}", format_megabytes(bytes));
}

std::shared_ptr<CacheFileRequest> uncached_media_request() {
    auto request = std::make_shared<CacheFileRequest>();
    for (const auto& file : DataManager::get_instance().files) {
        const bool can_be_fetched = file->has_safe_name() && !file->contents_path.empty();
        if (can_be_fetched && is_played_offline(*file) && !is_on_device(*file)) request->merge(file->get_request());
    }
    request->required = !request->url_maps.empty();
    return request;
}

std::shared_ptr<CacheFileRequest> pending_request(std::function<void()> on_cancel) {
    if (CacheFileRequest::active_request) return CacheFileRequest::active_request;
    auto request = uncached_media_request();
    request->next_callback = [] {
        DataManager::get_instance().change_all_media_delivery(true, true);
        PelloraBranding::on_next_branding();
    };
    request->cancel_callback = std::move(on_cancel);
    return request;
}

}  // namespace pellora
