#pragma once

#include "core/prelude.h"

namespace pellora {

struct CacheFileRequest;

/// Follows the download of one request, for a view that shows which file it is at.
class DownloadCounter {
public:
    std::vector<std::string> urls, downloaded_urls;
    int urls_count_to_download = 0;
    /// Of the file being downloaded, 0..1.
    float progress = 0;
    bool completed = false, completed_executed = false;
    /// A file did not arrive, so the download will not complete.
    bool failed = false;

    void on_completed(const std::string& url);
    /// The project's wording, with the counts and the percentage filled in.
    std::string counter_text() const;
    /// That wording before anything is known.
    static std::string idle_counter_text();

protected:
    /// Hands `request` to the file cache. `owner` is the object that this counter is part of.
    void start_download(const Object& owner, const CacheFileRequest& request);
    void cancel_download();
    /// True once, after the last file has arrived.
    bool take_completion();

private:
    void count_arrived(std::size_t files);
};

/// With one decimal, counting whole kilobytes.
std::string format_megabytes(std::int64_t bytes);
/// The project's question whether to download that much.
std::string download_question(std::int64_t bytes);

/// Everything that the project's scenes need and the cache lacks.
std::shared_ptr<CacheFileRequest> uncached_media_request();

/// The active request. Without one, a request for the uncached media that goes on to the next step of the flow, or
/// is cancelled by `on_cancel`.
std::shared_ptr<CacheFileRequest> pending_request(std::function<void()> on_cancel);

}  // namespace pellora
