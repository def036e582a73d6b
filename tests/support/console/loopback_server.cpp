#include "support/console/loopback_server.h"

#include <httplib.h>

#include <condition_variable>
#include <stdexcept>
#include <thread>

#include "engine/base/strings.h"
#include "engine/net/url.h"

namespace pellora {
namespace {

using namespace engine;

constexpr const char* host = "127.0.0.1";
constexpr int worker_count = 16;
constexpr std::size_t throttled_piece = 4000;
constexpr std::chrono::milliseconds throttled_pause{20};

template <class T>
T by_longest_prefix(const std::map<std::string, T>& table, const std::string& path) {
    // Of two prefixes of one path, the longer sorts later.
    for (auto entry = table.rbegin(); entry != table.rend(); ++entry) {
        if (path.starts_with(entry->first)) return entry->second;
    }
    return {};
}

void add_fields(Received& received, std::string_view encoded) {
    const auto decode = [](std::string_view text) { return url::unescape(replace_all(text, "+", " ")); };
    for (const std::string& pair : split(encoded, "&")) {
        if (const auto equals = pair.find('='); equals != std::string::npos) {
            received.fields.emplace_back(decode(pair.substr(0, equals)), decode(pair.substr(equals + 1)));
        }
    }
}

Received receive(const httplib::Request& request, const httplib::ContentReader* content) {
    Received received{request.method, request.path, request.target};
    for (const auto& [name, value] : request.headers) received.headers[to_lower(name)] = value;

    if (content && request.is_multipart_form_data()) {
        (*content)([&](const auto& part) { return received.fields.emplace_back(part.name, ""), true; },
                   [&](const char* bytes, std::size_t size) {
                       return received.fields.back().second.append(bytes, size), true;
                   });
    } else if (content) {
        (*content)([&](const char* bytes, std::size_t size) { return received.body.append(bytes, size), true; });
    }
    if (received.header("Content-Type") == "application/x-www-form-urlencoded") add_fields(received, received.body);
    if (const auto mark = request.target.find('?'); mark != std::string::npos) {
        add_fields(received, request.target.substr(mark + 1));
    }
    return received;
}

std::unique_ptr<httplib::Server> self_signed_server() {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(host), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

}  // namespace

std::string Received::field(const std::string& key) const {
    const auto found = std::ranges::find_if(fields, [&](const auto& pair) { return pair.first == key; });
    return found == fields.end() ? "" : found->second;
}

std::vector<std::string> Received::keys() const {
    std::vector<std::string> names;
    for (const auto& pair : fields) names.push_back(pair.first);
    return names;
}

std::optional<std::string> Received::header(const std::string& name) const {
    const auto found = headers.find(to_lower(name));
    return found == headers.end() ? std::nullopt : std::optional(found->second);
}

Json Received::json() const {
    return Json::parse(body, nullptr, false);
}

struct LoopbackServer::Server {
    void serve(const Received& received, httplib::Response& response) {
        std::unique_lock lock(mutex);
        requests.push_back(received);
        if (!outlast(lock, Fault::Stall, received.path)) return void(response.status = 503);
        const Fault fault = by_longest_prefix(faults, received.path);
        const Handler handler = by_longest_prefix(handlers, received.path);
        lock.unlock();

        const Reply reply = fault == Fault::Fail                 ? Reply{"Internal error", 500}
                            : fault == Fault::Garbage            ? Reply{"<html>Welcome to the hotel's network</html>"}
                            : handler && fault != Fault::Missing ? handler(received)
                                                                 : Reply{"Not found", 404};
        // Left unset, the status also answers a request for a range.
        if (reply.status != 200) response.status = reply.status;
        response.headers.insert(reply.headers.begin(), reply.headers.end());
        if (fault == Fault::None || reply.body.empty())
            return response.set_content(reply.body, "application/octet-stream");
        response.set_content_provider(
            reply.body.size(), "application/octet-stream",
            [=, this, path = received.path](auto offset, auto length, httplib::DataSink& sink) {
                const auto size = next_piece(fault, path, offset, length, reply.body.size());
                return size > 0 && sink.write(reply.body.data() + offset, size);
            });
    }

    /// How much to send next, once it is time to; nothing hangs up.
    std::size_t next_piece(Fault fault, const std::string& path, std::size_t offset, std::size_t length,
                           std::size_t total) {
        if (fault == Fault::Throttle) {
            std::this_thread::sleep_for(throttled_pause);
            return std::min(length, throttled_piece);
        }
        if (fault != Fault::Truncate && fault != Fault::StallHalfway) return length;
        if (offset < total / 2) return std::min(length, total / 2 - offset);
        std::unique_lock lock(mutex);
        return fault == Fault::StallHalfway && outlast(lock, fault, path) ? length : 0;
    }

    /// Waits while the path has that fault. False when the server stops first.
    bool outlast(std::unique_lock<std::mutex>& lock, Fault fault, const std::string& path) {
        changed.wait(lock, [&] { return stopping || by_longest_prefix(faults, path) != fault; });
        return !stopping;
    }

    std::unique_ptr<httplib::Server> http;
    std::string origin;
    std::thread thread;

    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, Handler> handlers;
    std::map<std::string, Fault> faults;
    std::vector<Received> requests;
    bool stopping = false;
};

void prime_request_parser() {
    httplib::Server server;
    server.new_task_queue = [] { return new httplib::ThreadPool(1); };
    server.Get(".*", [](const auto&, auto& response) { response.set_content("primed", "text/plain"); });
    server.Post(".*", [](const auto&, auto&) {});
    const int port = server.bind_to_any_port(host);
    if (port < 0) return;
    std::thread listening([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    // The method, a range and a multipart form each have a static of their own.
    httplib::Client client(host, port);
    client.Get("/", {{"Range", "bytes=0-1"}});
    client.Post("/", httplib::MultipartFormDataItems{{"name", "value", "", ""}});
    server.stop();
    listening.join();
}

LoopbackServer::LoopbackServer(Options options) : server_(std::make_unique<Server>()) {
    server_->http = options.self_signed ? self_signed_server() : std::make_unique<httplib::Server>();
    httplib::Server& http = *server_->http;
    http.new_task_queue = [] { return new httplib::ThreadPool(worker_count); };
    // A connection that is kept alive would keep its worker, and hold up `stop`.
    http.set_keep_alive_max_count(1).set_tcp_nodelay(true).set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    http.Get(".*",
             [this](const auto& request, auto& response) { server_->serve(receive(request, nullptr), response); });
    http.Post(".*", [this](const auto& request, auto& response, const httplib::ContentReader& content) {
        server_->serve(receive(request, &content), response);
    });

    const int port = options.port == 0 ? http.bind_to_any_port(host) : options.port;
    if (port < 0 || (options.port != 0 && !http.bind_to_port(host, port))) {
        throw std::runtime_error(concat("cannot open port ", options.port));
    }
    server_->origin = concat(options.self_signed ? "https://" : "http://", host, ':', port);
    server_->thread = std::thread([&http] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    stop();
}

std::string LoopbackServer::url(const std::string& path) const {
    return server_->origin + path;
}

void LoopbackServer::stop() {
    {
        const std::lock_guard lock(server_->mutex);
        if (std::exchange(server_->stopping, true)) return;
    }
    server_->changed.notify_all();
    server_->http->stop();
    server_->thread.join();
}

void LoopbackServer::on(const std::string& prefix, Handler handler) {
    const std::lock_guard lock(server_->mutex);
    server_->handlers[prefix] = std::move(handler);
}

void LoopbackServer::reply(const std::string& prefix, std::string body, int status) {
    on(prefix, [fixed = Reply{std::move(body), status}](const Received&) { return fixed; });
}

void LoopbackServer::set_fault(const std::string& prefix, Fault fault) {
    const std::lock_guard lock(server_->mutex);
    server_->faults[prefix] = fault;
    server_->changed.notify_all();
}

std::vector<Received> LoopbackServer::requests(const std::string& prefix) const {
    const std::lock_guard lock(server_->mutex);
    std::vector<Received> matches;
    std::ranges::copy_if(server_->requests, std::back_inserter(matches),
                         [&](const Received& request) { return request.path.starts_with(prefix); });
    return matches;
}

}  // namespace pellora
