#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// Requests to web URLs, and plain GETs of "file://" URLs; anything else fails without touching the network.
/// Certificates are validated, connecting may take 5 s, and a transfer that stalls is given up. Call from the main
/// thread, where the callbacks run too, never within the call. Shutting the engine down drops what is in flight.
namespace engine::http {

/// How long a request waits for a byte before it gives up, unless it says otherwise: a slow server still answers.
/// Main thread only; a test may shorten it.
inline std::chrono::milliseconds default_patience = std::chrono::seconds(30);

struct Progress {
    std::int64_t received = 0;
    /// Zero when the reply states no length.
    std::int64_t total = 0;

    int percent() const { return total > 0 ? static_cast<int>(received * 100 / total) : 0; }
};

/// A multipart form whose last field, "file", is read from disk as it is sent.
struct Upload {
    std::vector<std::pair<std::string, std::string>> fields;
    std::filesystem::path file;
};

/// A GET, unless it has a `body` or an `upload`.
struct Request {
    std::string url;
    /// Whole lines: "Content-Type: text/plain".
    std::vector<std::string> headers;
    std::optional<std::string> body;
    std::optional<Upload> upload;
    /// Whether it shares the cookies of the other requests that do.
    bool cookies = false;
    /// Streams the reply to this file, which appears only once all of it has arrived.
    std::filesystem::path save_to;
    /// At most once a frame.
    std::function<void(Progress)> on_progress;
    /// How long no byte may move, either way, before the request fails.
    std::chrono::milliseconds patience = default_patience;
};

struct Response {
    /// Zero when no server answered.
    int status = 0;
    /// Whatever arrived, also with an error.
    std::string body;
    /// Empty for a whole reply with a status of 200 to 299. It never holds the URL's query.
    std::string error;
    std::int64_t received = 0;
    bool cancelled = false;

    bool ok() const { return error.empty(); }
};

/// A request under way. It goes on when this is dropped.
class Transfer {
public:
    Transfer() = default;
    explicit Transfer(std::shared_ptr<std::atomic<bool>> cancelled) : cancelled_(std::move(cancelled)) {}

    /// The completion still runs: with `cancelled` set, unless the request was over already.
    void cancel() const {
        if (cancelled_) *cancelled_ = true;
    }

private:
    std::shared_ptr<std::atomic<bool>> cancelled_;
};

/// `done` may be empty.
Transfer send(Request request, std::function<void(Response)> done);

}  // namespace engine::http
