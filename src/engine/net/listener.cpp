/*
 * Answers HTTP requests on library worker threads with text that the main thread makes. A worker
 * posts each request as a task, then sleeps on a condition variable until the answer or the
 * closing flag is set, both under one mutex. The listener must close in that order too: flag,
 * wake, stop, join.
 */
#include "engine/net/listener.h"

#include <httplib.h>

#include <condition_variable>
#include <optional>
#include <thread>

#include "engine/base/strings.h"
#include "engine/base/tasks.h"

namespace engine::http {
namespace {

constexpr int worker_count = 4;
/// How long a silent client can keep a worker, and so delay closing.
constexpr int patience_seconds = 1;

}  // namespace

struct Listener::Server : std::enable_shared_from_this<Server> {
    /// On a worker: has the main thread run the handler. None when the listener closes first.
    std::optional<std::string> ask(const std::string& raw_url) {
        // Shared with the task, because the worker may give up on closing and return before the
        // task runs.
        const auto answer = std::make_shared<std::optional<std::string>>();
        // Only a weak pointer travels along, so a task that outlives the listener does nothing.
        tasks::post([weak = weak_from_this(), raw_url, answer] {
            const auto self = weak.lock();
            if (!self) return;
            // Runs before the lock is taken, so a slow handler does not block workers that need
            // the mutex.
            std::string text = self->handler(raw_url);
            const std::lock_guard lock(self->mutex);
            *answer = std::move(text);
            // Every waiting worker shares this variable, and waking just one could pick one whose
            // answer is not ready.
            self->changed.notify_all();
        });
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return closed || *answer; });
        return *answer;
    }

    void serve(const httplib::Request& request, httplib::Response& response) {
        if (!request.target.starts_with(prefix)) {
            response.status = 404;
        } else if (const auto answer = ask(request.target)) {
            response.status = 200;
            response.set_content(*answer, "text/plain; charset=utf-8");
        } else {
            response.status = 503;
        }
    }

    void configure() {
        http.new_task_queue = [] { return new httplib::ThreadPool(worker_count); };
        // Without the library's SO_REUSEPORT, a port that is taken is refused instead of shared.
        http.set_socket_options([](socket_t socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
        // One request per connection, so an idle client does not hold one of the few workers.
        http.set_keep_alive_max_count(1).set_keep_alive_timeout(patience_seconds).set_read_timeout(patience_seconds);
        http.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
            serve(request, response);
            return httplib::Server::HandlerResponse::Handled;
        });
    }

    httplib::Server http;
    std::thread thread;
    int port = 0;
    std::string prefix;
    Handler handler;
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
};

Result<std::unique_ptr<Listener>> Listener::open(int port, std::string prefix, Handler handler) {
    const std::string every_interface = "0.0.0.0";
    const auto server = std::make_shared<Server>();
    server->prefix = std::move(prefix);
    server->handler = std::move(handler);
    server->configure();
    // For port 0 the library picks the port and returns it, or a negative number on failure.
    server->port = port == 0 ? server->http.bind_to_any_port(every_interface) : port;
    if (server->port < 0 || (port != 0 && !server->http.bind_to_port(every_interface, port))) {
        return Error{concat("cannot open port ", port)};
    }

    // The thread borrows the server, so it has to be joined before the server goes.
    server->thread = std::thread([&http = server->http] { http.listen_after_bind(); });
    // The library ignores a stop that comes before it runs.
    while (!server->http.is_running()) std::this_thread::yield();
    return std::unique_ptr<Listener>(new Listener(server));
}

Listener::~Listener() {
    {
        const std::lock_guard lock(server_->mutex);
        // Set before the join: a worker still waiting for the main thread would otherwise never
        // finish while the main thread waits here.
        server_->closed = true;
    }
    server_->changed.notify_all();
    server_->http.stop();
    server_->thread.join();
}

int Listener::port() const {
    return server_->port;
}

}  // namespace engine::http
