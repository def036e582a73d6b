#pragma once

#include <deque>

#include "core/prelude.h"
#include "engine/net/http.h"
#include "services/cache/download.h"

namespace pellora {

/// Downloads files one after the other. A file appears at its destination only once all of it has arrived.
class LargeFileDownloadManager : public Object {
public:
    using Listener = std::function<void(const DownloadEvent&)>;
    struct Listeners {
        /// Hears exactly one event per order.
        Listener on_complete;
        Listener on_progress;
    };

    ~LargeFileDownloadManager() override { transfer_.cancel(); }

    /// Sets who hears of the orders that are queued without listeners of their own.
    void init(Listener on_complete, Listener on_progress);
    /// Both return the number of orders that wait.
    int start(const std::vector<FileDownloadOrder>& orders) { return start(orders, listeners_); }
    int start(const std::vector<FileDownloadOrder>& orders, const Listeners& listeners);

    /// The orders complete as cancelled, in a later frame.
    void cancel_all();
    void cancel(const std::function<bool(const FileDownloadOrder&)>& matches);

    bool is_busy() const { return running_ != nullptr; }
    int waiting_count() const { return static_cast<int>(waiting_.size()); }

private:
    struct Job {
        DownloadEvent event;
        Listeners listeners;
        bool cancelled = false;
    };

    void start_next();
    void report_progress(Job& job, http::Progress progress);
    void finish_unsent(const std::shared_ptr<Job>& job, const std::string& error);
    void finish(Job& job, const http::Response& response);

    Listeners listeners_;
    std::deque<std::shared_ptr<Job>> waiting_;
    std::shared_ptr<Job> running_;
    http::Transfer transfer_;
};

}  // namespace pellora
