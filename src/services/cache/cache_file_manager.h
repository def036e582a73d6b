#pragma once

#include <deque>

#include "core/prelude.h"
#include "services/cache/cache_file_request.h"
#include "services/cache/large_file_download_manager.h"

namespace pellora {

class PelloraDownloadable;

/// Who hears of one batch; each may be empty. A batch ends in exactly one of three ways.
struct DownloadCallbacks {
    /// With "Completed", once every file has arrived.
    std::function<void(const std::string&)> on_completed;
    std::function<void(const DownloadProgress&)> on_progress;
    /// Right after `on_completed`.
    std::function<void()> on_save;
    /// Once every file has been tried and any failed: with what failed, and the first file that did.
    std::function<void(const std::string&, const CacheFile&)> on_failed;
    std::function<void(const CacheFile&)> on_canceled;
};

/// Fills the file cache, one batch of downloads at a time. `Core` owns it.
class CacheFileManager : public Object {
public:
    using ProgressListener = std::function<void(const DownloadProgress&)>;

    /// Queues a batch; it starts in an `update`. The target, if any, also follows its orders and their events.
    void start(PelloraDownloadable* target, const CacheFileRequest& request, DownloadCallbacks callbacks = {});
    /// Once a frame.
    void update();
    /// One download outside the batches. `on_completed` hears how it ended, whichever way.
    void download_by_large_file_manager_simple(const std::string& url, const std::string& dest_path,
                                               ProgressListener on_progress,
                                               LargeFileDownloadManager::Listener on_completed);

    /// Ends the batches that fetch any of these URLs.
    void cancel(const std::vector<std::string>& urls);
    /// Ends every download, and deletes the files of the running batch.
    void cancel_all_large_file_manager();
    /// Deletes a cached file, so that it is fetched again. Files outside the cache are left alone.
    void delete_cannot_load_file(const std::string& path);

    bool in_downloading() const { return manager.is_busy() || manager.waiting_count() > 0; }
    void sync_queue_item_count() { latest_downloader_queue = manager.waiting_count(); }
    /// The share of the last batch's files that have arrived, plus a little for each call; 1 before any batch.
    float visual_progress();

    /// Whether downloads may run on the network there is.
    bool is_online() const;
    void accept_career_network() { allow_career_network = true; }

    LargeFileDownloadManager manager;
    /// How many files the batch started last has, and how many of them have arrived.
    int max = 0, proceeded = 0;
    DownloadEvent latest_download_completed, latest_download_progress;
    /// How many orders waited at the last `sync_queue_item_count`.
    int latest_downloader_queue = 0;
    bool allow_career_network = false;

private:
    struct DownloadBatch {
        Handle<PelloraDownloadable> target;
        std::vector<CacheFile> files;
        DownloadCallbacks callbacks;
        /// Files report in order: how many have, and which of those failed, with why.
        std::size_t reported = 0;
        std::vector<std::pair<std::size_t, std::string>> failures;
    };

    void begin(std::shared_ptr<DownloadBatch> batch);
    void on_batch_progress(const DownloadEvent& event);
    void on_batch_file(const DownloadEvent& event);
    void end_batch();
    void abandon_batch();
    void cancel_files_of(const DownloadBatch& batch);
    void on_completed_hub(const DownloadEvent& event);

    std::deque<std::shared_ptr<DownloadBatch>> batches_;
    std::shared_ptr<DownloadBatch> running_;
    int called_count_ = 0;
};

}  // namespace pellora
