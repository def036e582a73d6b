#pragma once

#include "core/prelude.h"

namespace pellora {

/// The device's identity, and the player's place on it in kiosk mode.
class DeviceManager {
public:
    static DeviceManager& get_instance() { return singleton<DeviceManager>(); }

    std::string get_device_id() const;
    /// Empty on a device that has none.
    std::string get_imei() const;
    void make_app_front() const;
    /// Brings the player back whenever it leaves the front.
    void kiosk_only_oculus_receiver_registration() const;

    /// Of lower-case letters and digits; not for secrets.
    static std::string create_random_string(int length);
};

class WifiManager {
public:
    static WifiManager& get_instance() { return singleton<WifiManager>(); }

    /// The wireless network's name, without quotes; empty when there is none.
    std::string get_ssid() const;
};

}  // namespace pellora
