#include "device/device_manager.h"

#include "core/core.h"
#include "device/device_services.h"
#include "engine/base/random.h"

namespace pellora {

std::string DeviceManager::get_device_id() const {
    return DeviceServices::get_instance().device_id();
}

std::string DeviceManager::get_imei() const {
    return Core::get_instance().is_oculus_go() ? "" : DeviceServices::get_instance().imei();
}

void DeviceManager::make_app_front() const {
    DeviceServices::get_instance().bring_to_front();
}

void DeviceManager::kiosk_only_oculus_receiver_registration() const {
    DeviceServices::get_instance().stay_in_front();
}

std::string DeviceManager::create_random_string(int length) {
    constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string text;
    while (std::ssize(text) < length) text += alphabet[random::range(0, static_cast<int>(alphabet.size()))];
    return text;
}

std::string WifiManager::get_ssid() const {
    return replace_all(DeviceServices::get_instance().wifi_name(), "\"", "");
}

}  // namespace pellora
