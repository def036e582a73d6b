#include "core/events/event_manager.h"

#include "analytics/page_views.h"
#include "input/focus/focus_data_manager.h"

namespace pellora {

void EventManager::add_callback(const std::string& name, Callback callback) {
    registered_actions_[name] = std::move(callback);
}

void EventManager::execute(std::string name, Value data) {
    // The keyboard's events would spell out what is typed, passwords too.
    const bool is_page = !contains(name, "_start") && name != "on_file_object" && !name.starts_with("on_input_");
    if (is_page) GoogleAnalytics::get_instance().LogScreen(name);
    if (const auto entry = registered_actions_.find(name); entry != registered_actions_.end()) {
        // A copy, since the callback may replace itself.
        if (const Callback callback = entry->second) callback(data);
    }
    if (FocusDataManager* focus = FocusDataManager::get_instance()) focus->processor_event(name, data);
}

}  // namespace pellora
