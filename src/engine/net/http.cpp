/*
 * Sends requests and brings their replies back to the callers on the main thread. send() registers
 * the callbacks in the Mailbox under a new ticket, then hands web addresses to the WebClient's
 * thread, reads local files in a task, or answers with an error. Results return as posted tasks
 * that look the ticket up again, so a caller that is gone is simply skipped. Callbacks stay in the
 * Mailbox, while the ticket's atomics carry cancellation and progress between threads.
 */
#include "engine/net/http.h"

#include <list>
#include <map>
#include <mutex>
#include <thread>

#include "engine/base/singleton.h"
#include "engine/base/strings.h"
#include "engine/base/tasks.h"
#include "engine/net/exchange.h"
#include "engine/net/url.h"

namespace engine::http {
namespace {

/// How soon a cancel or a stall is noticed. With nothing in flight the thread sleeps until it is woken.
constexpr int busy_poll_milliseconds = 50, idle_poll_milliseconds = 3'600'000;

/// Who waits for a request. It is made, called and destroyed on the main thread.
struct Caller {
    std::function<void(Progress)> on_progress;
    std::function<void(Response)> done;
};

/// What the threads share of a request.
struct Ticket {
    std::atomic<bool> cancelled{false};
    // True while a progress task is waiting to run.
    std::atomic<bool> progress_posted{false};
    std::atomic<std::int64_t> received{0}, total{0};
};
using SharedTicket = std::shared_ptr<Ticket>;

/// Carries results from any thread to their callers, for as long as those exist.
class Mailbox : public std::enable_shared_from_this<Mailbox> {
public:
    void expect(const SharedTicket& ticket, Caller caller) { callers_[ticket] = std::move(caller); }
    void close() { callers_.clear(); }

    void post_progress(const SharedTicket& ticket, Progress progress) {
        ticket->total = progress.total;
        // An unchanged count is not reported. Since received starts at 0, nothing is posted before
        // the first byte.
        if (ticket->received.exchange(progress.received) == progress.received) return;
        // One waiting task is enough, as it reads the newest counts when it runs. If 100, 200 and
        // 300 bytes are reported before then, the caller hears once, of 300.
        if (ticket->progress_posted.exchange(true)) return;
        tasks::post([self = shared_from_this(), ticket] {
            // Cleared before the counts are read, so a change that comes after the reading posts a
            // new task instead of being lost.
            ticket->progress_posted = false;
            const auto caller = self->callers_.find(ticket);
            if (caller == self->callers_.end() || !caller->second.on_progress) return;
            caller->second.on_progress({ticket->received, ticket->total});
        });
    }

    void post_response(const SharedTicket& ticket, Response response) {
        tasks::post([self = shared_from_this(), ticket, response = std::move(response)]() mutable {
            // Taking the entry out first means that done runs at most once and that later progress
            // finds no caller. It also lets done send another request without disturbing this
            // entry.
            const auto caller = self->callers_.extract(ticket);
            if (caller && caller.mapped().done) caller.mapped().done(std::move(response));
        });
    }

private:
    // Needs no lock: the posting threads never touch it, only the tasks they post do, along with
    // expect() and close().
    std::map<SharedTicket, Caller> callers_;
};

Response read_local_file(const std::filesystem::path& path) {
    auto bytes = files::read(path);
    if (!bytes) return {.error = bytes.error()};
    // Measured before the body is moved away below.
    const std::int64_t size = std::ssize(*bytes);
    return {.status = 200, .body = std::move(*bytes), .received = size};
}

/// Runs every web request on one thread.
class WebClient {
public:
    explicit WebClient(std::shared_ptr<Mailbox> mailbox) : mailbox_(std::move(mailbox)) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        cookie_store_ = curl_share_init();
        curl_share_setopt(cookie_store_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        // Started last, because run() uses the handles made above.
        thread_ = std::thread([this] { run(); });
    }

    ~WebClient() {
        // Set before the wake-up, so that the thread sees it when its poll returns. After the join
        // the handles belong to this thread: each is detached, then the jobs are destroyed, and
        // only then the multi handle and the cookie store that they used. Requests still running
        // or queued get no response.
        stopping_ = true;
        curl_multi_wakeup(multi_);
        thread_.join();
        for (const Job& job : running_) curl_multi_remove_handle(multi_, job.exchange.handle());
        running_.clear();
        curl_multi_cleanup(multi_);
        curl_share_cleanup(cookie_store_);
        curl_global_cleanup();
    }

    void add(SharedTicket ticket, Request request) {
        const std::lock_guard lock(mutex_);
        queued_.emplace_back(std::move(ticket), std::move(request));
        // Wakes a thread that may be in its long idle poll. If it is not polling yet, its next
        // poll returns at once.
        curl_multi_wakeup(multi_);
    }

private:
    struct Job {
        Job(SharedTicket shared, Request request, CURLSH* cookie_store)
            : ticket(std::move(shared)), exchange(std::move(request), cookie_store) {}

        SharedTicket ticket;
        Exchange exchange;
    };

    void run() {
        while (!stopping_) {
            start_queued();
            int unfinished = 0;
            curl_multi_perform(multi_, &unfinished);
            // Drained before report() runs, since removing a handle invalidates its libcurl
            // message.
            const auto results = take_results();
            running_.remove_if([&](Job& job) { return report(job, results); });
            curl_multi_poll(multi_, nullptr, 0, running_.empty() ? idle_poll_milliseconds : busy_poll_milliseconds,
                            nullptr);
        }
    }

    void start_queued() {
        std::unique_lock lock(mutex_);
        // The queue is swapped out under the lock and worked through without it, so add() does not
        // wait while exchanges are set up.
        auto queued = std::exchange(queued_, {});
        lock.unlock();
        for (auto& [ticket, request] : queued) {
            // Built in place in a list, whose elements never move: the exchange has given libcurl
            // its own address.
            const Job& job = running_.emplace_back(std::move(ticket), std::move(request), cookie_store_);
            curl_multi_add_handle(multi_, job.exchange.handle());
        }
    }

    std::map<CURL*, CURLcode> take_results() {
        std::map<CURL*, CURLcode> results;
        int remaining = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi_, &remaining)) {
            results[message->easy_handle] = message->data.result;
        }
        return results;
    }

    /// True when the job is over.
    bool report(Job& job, const std::map<CURL*, CURLcode>& results) {
        mailbox_->post_progress(job.ticket, job.exchange.progress());

        std::optional<CURLcode> end;
        // A cancel wins even over a transfer that finished in the same round, and a result wins
        // over a stall.
        if (job.ticket->cancelled) {
            end = CURLE_ABORTED_BY_CALLBACK;
        } else if (const auto result = results.find(job.exchange.handle()); result != results.end()) {
            end = result->second;
        } else if (job.exchange.has_stalled()) {
            end = CURLE_OPERATION_TIMEDOUT;
        }
        if (!end) return false;
        // The handle has to leave the multi handle before remove_if destroys the job and cleans it
        // up.
        curl_multi_remove_handle(multi_, job.exchange.handle());
        mailbox_->post_response(job.ticket, job.exchange.finish(*end));
        return true;
    }

    std::shared_ptr<Mailbox> mailbox_;
    CURLM* multi_ = nullptr;
    CURLSH* cookie_store_ = nullptr;
    std::mutex mutex_;
    std::vector<std::pair<SharedTicket, Request>> queued_;
    std::list<Job> running_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

struct Client {
    // Closing drops the callbacks first; then the members go in reverse order, so web joins its
    // thread while the mailbox still exists. Tasks already posted hold the mailbox themselves and
    // find no caller in it.
    ~Client() { mailbox->close(); }

    std::shared_ptr<Mailbox> mailbox = std::make_shared<Mailbox>();
    /// Started by the first web request.
    std::optional<WebClient> web;
};

}  // namespace

Transfer send(Request request, std::function<void(Response)> done) {
    Client& client = singleton<Client>();
    const auto ticket = std::make_shared<Ticket>();
    // Registered before any work starts, or a quick reply could find no caller. The progress
    // callback is taken out of the request so that it does not travel to the client's thread.
    client.mailbox->expect(ticket, {std::exchange(request.on_progress, {}), std::move(done)});

    const auto path = url::file_path(request.url);
    if (url::is_web(request.url)) {
        if (!client.web) client.web.emplace(client.mailbox);
        client.web->add(ticket, std::move(request));
    } else if (path && !request.body && !request.upload && request.save_to.empty()) {
        tasks::run(
            [mailbox = client.mailbox, ticket, path] { mailbox->post_response(ticket, read_local_file(*path)); });
    } else {
        client.mailbox->post_response(ticket,
                                      {.error = concat('"', url::without_query(request.url), "\" is no web address")});
    }
    // Points at the flag alone but shares ownership of the whole ticket, so the flag stays valid
    // for as long as the Transfer keeps this pointer.
    return Transfer(std::shared_ptr<std::atomic<bool>>(ticket, &ticket->cancelled));
}

}  // namespace engine::http
