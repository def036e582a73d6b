/*
 * Turns HTTP requests into application events. `place` puts the listener and its handler on one
 * object, `start` opens the port, and each request's path becomes the name of an event that is
 * executed with the request as its data.
 */
#include "services/network/http_server.h"

#include "core/events/event_manager.h"
#include "core/settings.h"
#include "engine/net/url.h"
#include "engine/scene/scenes.h"

namespace pellora {

void PelloraHttpServer::place() {
    if (!Settings::get_instance().remote_control || scenes::find_first<PelloraHttpServer>()) return;

    SceneObject& object = SceneObject::create("PelloraHttpServer");
    auto& handler = object.add<PelloraRequestHandler>();
    object.add<PelloraHttpServer>().OnRequest =
        while_alive(&handler, [&handler](RequestContext& context) { handler.OnRequest(context); });
}

void PelloraHttpServer::awake() {
    scenes::keep_across_loads(object());
}

void PelloraHttpServer::start() {
    auto opened = http::Listener::open(port, path, [this](const std::string& raw_url) {
        RequestContext context;
        context.raw_url = raw_url;
        if (OnRequest) OnRequest(context);
        return context.response;
    });
    // After a failure the component stays in the scene without a listener, so a later `place`
    // finds it and does not try again.
    if (!opened) return log::warning("No remote control: ", opened.error());
    listener_ = std::move(*opened);
    port = listener_->port();
}

void PelloraRequestHandler::OnRequest(RequestContext& context) {
    const std::string name = rawurl_to_event_name(context.raw_url);
    log::debug("event_name:", name);
    EventManager::get_instance().execute(name, &context);
    context.response = "Pellora app accepted";
}

// "/start?id=3" gives "start". The check for an empty URL matters because `substr(1)` throws on an
// empty string.
std::string PelloraRequestHandler::rawurl_to_event_name(const std::string& raw_url) {
    return raw_url.empty() ? "" : url::without_query(raw_url.substr(1));
}

}  // namespace pellora
