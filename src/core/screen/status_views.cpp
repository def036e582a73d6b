#include "core/screen/status_views.h"

#include "core/config_manager.h"
#include "core/core.h"
#include "engine/ui/graphic.h"

namespace pellora {

void VersionBehaviour::awake() {
    const Core& core = Core::get_instance();
    if (!core.is_editor_mode()) return object().set_active(false);
    if (text) text->text = "Build: " + core.bundle_version_code;
}

void OfflineBehaviour::update() {
    constexpr int settling_frames = 10;
    if (!Core::get_instance().is_editor_mode()) return show_only(nullptr);
    if (!wifi_updating) return;

    const ConfigManager& config = ConfigManager::get_instance();
    if (config.in_updating()) return show_only(wifi_updating);
    offline_count = config.offline() ? offline_count + 1 : 0;
    online_count = config.offline() ? 0 : online_count + 1;
    if (offline_count > settling_frames) show_only(wifi_off);
    if (online_count > settling_frames) show_only(wifi_on);
}

void OfflineBehaviour::show_only(const SceneObject* shown) {
    for (SceneObject* sign : {wifi_updating.get(), wifi_on.get(), wifi_off.get()}) {
        if (sign) sign->set_active(sign == shown);
    }
}

}  // namespace pellora
