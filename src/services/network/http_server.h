#pragma once

#include "core/prelude.h"
#include "engine/net/listener.h"

namespace pellora {

/// One request to the listener; the data of the event that it fires.
struct RequestContext : Object {
    /// Path and query, as they were sent.
    std::string raw_url;
    std::string response;
};

/// Listens for remote control from its start on, across scene loads.
class PelloraHttpServer final : public Component {
public:
    /// Adds a listener and its handler to the scene, if the setting `remote_control` is on and there is none yet.
    static void place();

    /// With 0 it takes any free one, which then stands here.
    int port = 50000;
    std::string path = "/";
    std::function<void(RequestContext&)> OnRequest;

protected:
    void awake() override;
    void start() override;
    void dispose() override { listener_.reset(); }

private:
    std::unique_ptr<http::Listener> listener_;
};

/// Fires the event that a request's path names.
class PelloraRequestHandler final : public Component {
public:
    void OnRequest(RequestContext& context);
    static std::string rawurl_to_event_name(const std::string& raw_url);
};

}  // namespace pellora
