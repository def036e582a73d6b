#include "services/cache/cache_file_manager.h"

#include <algorithm>

#include "analytics/usage_signal.h"
#include "core/core.h"
#include "engine/base/files.h"
#include "engine/net/network.h"
#include "engine/net/url.h"
#include "model/files/file.h"

namespace pellora {
namespace {

constexpr float creep_per_call = 0.0001f;

DownloadProgress progress_of(const DownloadEvent& event, int arrived, int count) {
    const float local = event.totalBytes > 0 ? static_cast<float>(1.0 * event.downloadedBytes / event.totalBytes) : 0;
    return {.url = event.file_url,
            .local_progress = local,
            .total_progress = (static_cast<float>(arrived) + local) / static_cast<float>(count),
            .downloaded_byte = event.downloadedBytes,
            .total_byte = event.totalBytes,
            .proceeded_count = arrived,
            .total_count = count};
}

/// The cache is flat. What lies deeper, such as the default external storage, is not part of it.
bool is_cached_file(const files::Path& path) {
    const Core& core = Core::get_instance();
    std::error_code missing;
    return std::filesystem::equivalent(path.parent_path(), core.persistent_data_path, missing) ||
           std::filesystem::equivalent(path.parent_path(), core.sdcard_files_path, missing);
}

}  // namespace

void CacheFileManager::start(PelloraDownloadable* target, const CacheFileRequest& request,
                             DownloadCallbacks callbacks) {
    const auto batch = std::make_shared<DownloadBatch>(DownloadBatch{target, {}, std::move(callbacks)});
    const bool kiosk = Core::get_instance().enable_kiosk;
    for (const auto& [file, url] : request.url_maps) {
        if (file) batch->files.push_back({url, kiosk ? file->get_sdcard_path() : file->get_copied_path(), file});
    }
    batches_.push_back(batch);
}

void CacheFileManager::update() {
    if (running_ || batches_.empty()) return;
    auto batch = std::move(batches_.front());
    batches_.pop_front();
    begin(std::move(batch));
}

void CacheFileManager::begin(std::shared_ptr<DownloadBatch> batch) {
    log::debug("start! downloading");
    running_ = batch;
    max = static_cast<int>(batch->files.size());
    proceeded = 0;
    if (max == 0) return end_batch();

    std::vector<FileDownloadOrder> orders;
    for (const CacheFile& file : batch->files) orders.push_back({file.url, file.temp_local_path});
    if (batch->target) batch->target->set_requests(orders);
    log::debug("requests:", orders.size());

    // The orders of a batch that has ended may still report; the batch that runs by then must not hear them.
    const auto on_complete = [this, batch](const DownloadEvent& event) {
        on_completed_hub(event);
        if (batch == running_) on_batch_file(event);
    };
    const auto on_progress = [this, batch](const DownloadEvent& event) {
        latest_download_progress = event;
        if (batch == running_) on_batch_progress(event);
    };
    manager.start(orders, {on_complete, on_progress});
    sync_queue_item_count();
}

void CacheFileManager::on_batch_progress(const DownloadEvent& event) {
    const auto batch = running_;
    const DownloadProgress progress = progress_of(event, proceeded, max);
    if (batch->target) batch->target->on_progress(progress);
    if (batch->callbacks.on_progress) batch->callbacks.on_progress(progress);
}

void CacheFileManager::on_batch_file(const DownloadEvent& event) {
    const auto batch = running_;
    if (batch->target) batch->target->on_completed(event);
    if (event.status == FileDownloadStatus::CANCELLED) return abandon_batch();

    // One file that fails keeps none of the others from the cache.
    const std::size_t index = batch->reported++;
    if (event.status == FileDownloadStatus::COMPLETED) {
        batch->files[index].is_ready_to_use = true;
        ++proceeded;
    } else {
        log::warning("Download failed: ", event.error);
        batch->failures.emplace_back(index, event.error);
    }
    if (batch->reported == batch->files.size()) end_batch();
}

void CacheFileManager::end_batch() {
    const auto batch = std::exchange(running_, nullptr);
    const DownloadCallbacks& callbacks = batch->callbacks;
    if (batch->failures.empty()) {
        if (callbacks.on_completed) callbacks.on_completed("Completed");
        if (callbacks.on_save) callbacks.on_save();
        return;
    }
    // Each error names its file's URL.
    std::vector<std::string> errors;
    for (const auto& failure : batch->failures) errors.push_back(failure.second);
    const std::string message =
        concat(errors.size(), " of ", batch->files.size(), " files did not arrive: ", join(errors, "; "));
    log::warning(message);
    if (callbacks.on_failed) callbacks.on_failed(message, batch->files[batch->failures.front().first]);
}

void CacheFileManager::abandon_batch() {
    const auto batch = std::exchange(running_, nullptr);
    cancel_files_of(*batch);
    if (batch->callbacks.on_canceled) batch->callbacks.on_canceled(batch->files[batch->reported]);
}

void CacheFileManager::on_completed_hub(const DownloadEvent& event) {
    latest_download_completed = event;
    PelloraSignal::get_instance().on(
        "previewer download", concat(to_string(event.status), ' ', event.downloadedBytes, "Bytes ", event.save_path));
}

void CacheFileManager::download_by_large_file_manager_simple(const std::string& url, const std::string& dest_path,
                                                             ProgressListener on_progress,
                                                             LargeFileDownloadManager::Listener on_completed) {
    const auto complete = [this, on_completed](const DownloadEvent& event) {
        on_completed_hub(event);
        if (on_completed) on_completed(event);
    };
    const auto progress = [this, on_progress](const DownloadEvent& event) {
        latest_download_progress = event;
        if (on_progress) on_progress(progress_of(event, 0, 1));
    };
    manager.start({{url, dest_path}}, {complete, progress});
    sync_queue_item_count();
}

void CacheFileManager::cancel_files_of(const DownloadBatch& batch) {
    manager.cancel([&](const FileDownloadOrder& order) {
        return std::ranges::count(batch.files, order.dest_path, &CacheFile::temp_local_path) > 0;
    });
}

void CacheFileManager::cancel(const std::vector<std::string>& urls) {
    const auto is_named = [&](const std::string& url) { return std::ranges::count(urls, url) > 0; };
    manager.cancel([&](const FileDownloadOrder& order) { return is_named(order.url); });
    for (const auto& batch : std::deque(batches_)) {
        const auto file = std::ranges::find_if(batch->files, is_named, &CacheFile::url);
        if (file == batch->files.end()) continue;
        std::erase(batches_, batch);
        if (batch->callbacks.on_canceled) batch->callbacks.on_canceled(*file);
    }
}

void CacheFileManager::cancel_all_large_file_manager() {
    manager.cancel_all();
    if (!running_) return;
    for (const CacheFile& cached : running_->files) {
        if (cached.file) cached.file->delete_copy();
    }
}

void CacheFileManager::delete_cannot_load_file(const std::string& path) {
    const files::Path file = url::file_path(path).value_or(path);
    if (!is_cached_file(file)) return;

    const std::string category = "file loading failed (delete and re-download)";
    PelloraSignal::get_instance().on(category, file.string());
    log::warning(category, ": ", file.string());
    std::error_code error;
    if (files::is_file(file) && !std::filesystem::remove(file, error)) log::warning(error.message());
}

float CacheFileManager::visual_progress() {
    const float arrived = max == 0 ? 1 : static_cast<float>(proceeded) / static_cast<float>(max);
    return std::min(arrived + creep_per_call * static_cast<float>(++called_count_), 1.0f);
}

bool CacheFileManager::is_online() const {
    const auto reachability = network::reachability();
    return reachability == network::Reachability::LocalArea ||
           (allow_career_network && reachability == network::Reachability::Carrier);
}

}  // namespace pellora
