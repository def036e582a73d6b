#pragma once

#include "model/fwd.h"

namespace pellora {

struct DownloadProgress;
struct DownloadEvent;
struct FileDownloadOrder;

/// The root of all records. It follows the downloads that were started for it, for screens to poll.
class PelloraDownloadable : public Object, public std::enable_shared_from_this<PelloraDownloadable> {
public:
    /// Null while there is nothing to report.
    std::shared_ptr<DownloadProgress> latest_download_progress;

    const DownloadProgress* get_latest_download_progress() const { return latest_download_progress.get(); }

    // For the download queue.

    /// Begins a batch.
    void set_requests(const std::vector<FileDownloadOrder>& requests);
    /// `callback` gets "Completed" once every order has been downloaded.
    void set_requests_completed(std::function<void(const std::string&)> callback);
    void on_progress(const DownloadProgress& progress);
    void on_completed(const DownloadEvent& event);

private:
    std::vector<std::string> urls_to_download_, urls_downloaded_;
    std::function<void(const std::string&)> requests_completed_;
};

/// One more owner for a record that has one; null for null.
template <std::derived_from<PelloraDownloadable> T>
std::shared_ptr<T> share(T* record) {
    return record ? std::static_pointer_cast<T>(record->shared_from_this()) : nullptr;
}

}  // namespace pellora
