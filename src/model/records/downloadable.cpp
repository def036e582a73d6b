#include "model/records/downloadable.h"

#include <algorithm>

#include "services/cache/download.h"

namespace pellora {

void PelloraDownloadable::set_requests(const std::vector<FileDownloadOrder>& requests) {
    // The counts begin afresh: after a batch that failed they could never meet again.
    urls_to_download_.clear();
    urls_downloaded_.clear();
    for (const auto& order : requests) urls_to_download_.push_back(order.url);
}

void PelloraDownloadable::set_requests_completed(std::function<void(const std::string&)> callback) {
    requests_completed_ = std::move(callback);
}

void PelloraDownloadable::on_progress(const DownloadProgress& progress) {
    if (std::ranges::count(urls_to_download_, progress.url) == 0) return latest_download_progress.reset();
    latest_download_progress = std::make_shared<DownloadProgress>(DownloadProgress{
        .total_progress = progress.total_byte > 0 ? float(progress.downloaded_byte) / float(progress.total_byte) : 0,
        .downloaded_byte = progress.downloaded_byte,
        .total_byte = progress.total_byte,
        .proceeded_count = static_cast<int>(urls_downloaded_.size()) + 1,
        .total_count = static_cast<int>(urls_to_download_.size()),
    });
}

void PelloraDownloadable::on_completed(const DownloadEvent& event) {
    log::debug(to_string(event.status));
    if (event.status == FileDownloadStatus::COMPLETED) urls_downloaded_.push_back(event.file_url);
    if (urls_downloaded_.size() != urls_to_download_.size()) return;
    if (const auto completed = std::exchange(requests_completed_, {})) completed("Completed");
}

}  // namespace pellora
