#include "device/device_services.h"

#include <algorithm>

#include "device/linux_device_services.h"
#include "engine/net/url.h"

namespace pellora {
namespace {

/// Of the addresses that a project may open.
constexpr std::string_view openable_schemes[] = {"http://", "https://", "tel:", "mailto:"};

bool is_openable(std::string_view url) {
    const std::string start = to_lower(url.substr(0, std::string_view("https://").size()));
    return std::ranges::any_of(openable_schemes, [&](std::string_view scheme) { return start.starts_with(scheme); });
}

struct Installed {
    std::unique_ptr<DeviceServices> services = std::make_unique<LinuxDeviceServices>();
};

}  // namespace

DeviceServices& DeviceServices::get_instance() {
    return *singleton<Installed>().services;
}

void DeviceServices::install(std::unique_ptr<DeviceServices> services) {
    singleton<Installed>().services = std::move(services);
}

void DeviceServices::open_url(const std::string& url) {
    if (is_openable(url)) return open_checked_url(url);
    log::warning("Not opening ", url::without_query(url), ": only web pages, phone numbers and mail addresses open");
}

}  // namespace pellora
