#include "device/device_services.h"

#include "device/linux_device_services.h"

namespace pellora {
namespace {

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

}  // namespace pellora
