#include "analytics/usage_signal.h"

#include "core/binding/json_fill.h"
#include "core/core.h"
#include "device/device_manager.h"
#include "engine/host/host.h"
#include "engine/reflect/reflect.h"
#include "services/network/api_manager.h"

namespace pellora {

REFLECT(PelloraSignal, Object, FIELD(platform), FIELD(packaging_method), FIELD(height), FIELD(width), FIELD(uuid),
        FIELD(project_id), FIELD(media_id));

void PelloraSignal::init() {
    platform = Core::get_instance().platform;
    packaging_method = Core::get_instance().packaging_method;
    height = concat(screen::size().y);
    width = concat(screen::size().x);
    uuid = DeviceManager::get_instance().get_device_id();
}

void PelloraSignal::clear() {
    project_id.clear();
    media_id.clear();
}

void PelloraSignal::on(const std::string& category, const std::optional<std::string>& subcategory) {
    const Core& core = Core::get_instance();
    const std::string properties = JsonFill::instance_to_json_string(*this);
    log::debug(properties);

    Form form{{"category", category}};
    if (subcategory) form.emplace_back("subcategory", *subcategory);
    form.emplace_back("platform", core.platform);
    form.emplace_back("device_id", core.device_id);
    form.emplace_back("track_required", "true");
    form.emplace_back("track_properties", properties);
    ApiManager::get_instance().post("api/signal", std::move(form));
}

}  // namespace pellora
