#include "services/cache/large_file_download_manager.h"

#include "engine/base/tasks.h"
#include "engine/net/url.h"

namespace pellora {

void LargeFileDownloadManager::init(Listener on_complete, Listener on_progress) {
    listeners_ = {std::move(on_complete), std::move(on_progress)};
}

int LargeFileDownloadManager::start(const std::vector<FileDownloadOrder>& orders, const Listeners& listeners) {
    for (const FileDownloadOrder& order : orders) {
        waiting_.push_back(
            std::make_shared<Job>(Job{{.file_url = order.url, .save_path = order.dest_path}, listeners}));
    }
    start_next();
    return waiting_count();
}

void LargeFileDownloadManager::cancel_all() {
    cancel([](const FileDownloadOrder&) { return true; });
}

void LargeFileDownloadManager::cancel(const std::function<bool(const FileDownloadOrder&)>& matches) {
    const auto mark = [&](Job& job) { return job.cancelled |= matches({job.event.file_url, job.event.save_path}); };
    if (running_ && mark(*running_)) transfer_.cancel();
    std::erase_if(waiting_, [&](const std::shared_ptr<Job>& job) {
        if (mark(*job)) finish_unsent(job, "cancelled");
        return job->cancelled;
    });
}

void LargeFileDownloadManager::start_next() {
    if (running_ || waiting_.empty()) return;
    const auto job = running_ = waiting_.front();
    waiting_.pop_front();
    if (job->event.save_path.empty()) {
        return finish_unsent(job, url::without_query(job->event.file_url) + ": the file has no place in the cache");
    }

    transfer_ = http::send(
        {.url = job->event.file_url,
         .save_to = job->event.save_path,
         .on_progress = while_alive(this, [this, job](http::Progress progress) { report_progress(*job, progress); })},
        while_alive(this, [this, job](const http::Response& response) { finish(*job, response); }));
}

void LargeFileDownloadManager::report_progress(Job& job, http::Progress progress) {
    job.event.downloadedBytes = progress.received;
    job.event.totalBytes = progress.total;
    job.event.progress = progress.percent();
    if (job.listeners.on_progress && !job.cancelled) job.listeners.on_progress(job.event);
}

void LargeFileDownloadManager::finish_unsent(const std::shared_ptr<Job>& job, const std::string& error) {
    tasks::post(while_alive(this, [this, job, error] { finish(*job, {.error = error}); }));
}

void LargeFileDownloadManager::finish(Job& job, const http::Response& response) {
    using enum FileDownloadStatus;
    job.event.status = job.cancelled ? CANCELLED : response.ok() ? COMPLETED : FAILED;
    job.event.downloadedBytes = response.received;
    job.event.error = response.error;
    if (running_.get() == &job) running_.reset();

    // The listener may cancel what waits, or destroy this manager.
    const Handle<LargeFileDownloadManager> self = this;
    if (job.listeners.on_complete) job.listeners.on_complete(job.event);
    if (self) start_next();
}

}  // namespace pellora
