#pragma once

#include "core/events/event_manager.h"

namespace pellora {

/// Answers a named event for as long as `owner` exists. A handler that takes a `SceneObject&` gets the object that
/// raised the event, and is not called without one.
template <class Handler>
void on_event(const Object& owner, const std::string& name, Handler handler) {
    EventManager::get_instance().add_callback(name, while_alive(&owner, [handler](const Value& data) {
                                                  if constexpr (std::is_invocable_v<Handler>) {
                                                      handler();
                                                  } else if (auto* source = data.as<SceneObject>()) {
                                                      handler(*source);
                                                  }
                                              }));
}

}  // namespace pellora
