#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/json.h"

namespace pellora {

using engine::Json;

/// A request as it arrived.
struct Received {
    /// A field of the form, or else of the query, decoded; empty when there is none.
    std::string field(const std::string& key) const;
    /// The names of those fields, in order.
    std::vector<std::string> keys() const;
    std::optional<std::string> header(const std::string& name) const;
    /// The body; `is_discarded` when it is no JSON.
    Json json() const;

    std::string method;
    /// Decoded, and without the query.
    std::string path;
    /// Path and query as they were sent.
    std::string target;
    /// By their names in lower case.
    std::map<std::string, std::string> headers;
    /// Empty for a multipart form.
    std::string body;
    std::vector<std::pair<std::string, std::string>> fields;
};

/// How a failed test shows one.
inline std::ostream& operator<<(std::ostream& out, const Received& request) {
    return out << request.method << ' ' << request.target;
}

struct Reply {
    std::string body;
    int status = 200;
    std::map<std::string, std::string> headers;
};

enum class Fault {
    None,
    /// Status 500.
    Fail,
    /// Status 404, as for a file that is not there.
    Missing,
    /// Status 200 and a page that is no JSON.
    Garbage,
    /// Says nothing until the fault is lifted, then answers.
    Stall,
    /// Sends half of the body, and the rest once the fault is lifted.
    StallHalfway,
    /// Promises the whole body, sends half and hangs up.
    Truncate,
    /// Sends 200 kB a second.
    Throttle,
};

/// A real HTTP server on 127.0.0.1 that remembers its requests and can misbehave. Where prefixes of paths overlap,
/// the longest counts. Any thread; handlers run on the server's.
class LoopbackServer {
public:
    using Handler = std::function<Reply(const Received&)>;
    struct Options {
        /// 0 takes any free one.
        int port = 0;
        /// Speaks HTTPS, with a certificate that nobody vouches for.
        bool self_signed = false;
    };

    /// Throws when the port is taken.
    explicit LoopbackServer(Options options);
    LoopbackServer() : LoopbackServer(Options{}) {}
    virtual ~LoopbackServer();

    /// "http://127.0.0.1:port" followed by `path`.
    std::string url(const std::string& path = "/") const;
    /// Closes the port: from now on connections are refused.
    void stop();

    /// Replaces any handler for that prefix. A path without one is not found.
    void on(const std::string& prefix, Handler handler);
    void reply(const std::string& prefix, std::string body, int status = 200);
    void set_fault(const std::string& prefix, Fault fault);

    /// Oldest first. One is listed as soon as it has arrived, before it is answered.
    std::vector<Received> requests(const std::string& prefix = "/") const;

private:
    struct Server;
    std::unique_ptr<Server> server_;
};

/// Has cpp-httplib build what its request parser keeps in statics: the known methods, and the patterns for ranges and
/// for the parts of a form. It otherwise builds each on the first request of the process that needs it. ThreadSanitizer
/// cannot see the guard of such a static, which the library checks in code that it was not built with: two requests
/// parsed at once before any worker has finished one look unordered against its construction. Built on a thread that
/// has ended before any server starts, they are ordered before every later worker. Call it first thing.
void prime_request_parser();

}  // namespace pellora
