#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/result.h"

namespace engine::http {

/// A server on every interface that answers each request, whatever its method, with status 200 and a text.
class Listener {
public:
    /// Takes the path and query as they were sent and gives the answer. It runs on the main thread, between frames.
    using Handler = std::function<std::string(const std::string& raw_url)>;

    /// Port 0 takes any free one. Paths that do not begin with `prefix` are not found.
    static Result<std::unique_ptr<Listener>> open(int port, std::string prefix, Handler handler);
    /// Closes the port and turns away the requests that wait.
    ~Listener();

    int port() const;

private:
    struct Server;
    explicit Listener(std::shared_ptr<Server> server) : server_(std::move(server)) {}

    std::shared_ptr<Server> server_;
};

}  // namespace engine::http
