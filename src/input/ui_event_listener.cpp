/*
 * Builds the event's name from the object's name at each call, so renaming the object changes
 * which event is raised.
 */
#include "input/ui_event_listener.h"

#include "core/events/event_manager.h"

namespace pellora {

void UIEventListener::raise(std::string_view suffix) {
    EventManager::get_instance().execute(concat(object().name, suffix), &object());
}

}  // namespace pellora
