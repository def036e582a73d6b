#pragma once

#include <map>

#include "core/prelude.h"

namespace pellora {

/// Named events: how controls, focus buttons and the remote control reach their handlers.
class EventManager {
public:
    using Callback = std::function<void(const Value& data)>;

    static EventManager& get_instance() { return singleton<EventManager>(); }

    /// A name has one callback; this replaces any earlier one.
    void add_callback(const std::string& name, Callback callback);
    /// Reports a page view, runs the name's callback if there is one, and tells the active input mode.
    void execute(std::string name, Value data = {});

private:
    std::map<std::string, Callback> registered_actions_;
};

}  // namespace pellora
