#pragma once

#include "device/device_services.h"

namespace pellora {

/// The desktop as the device: each service does the nearest real thing.
class LinuxDeviceServices : public DeviceServices {
public:
    ~LinuxDeviceServices() override;

    /// Random, and kept in the data folder.
    std::string device_id() override;
    std::string imei() override { return {}; }
    std::string wifi_name() override;
    /// The player's own gain; the desktop's volume is left alone.
    void change_volume(int steps) override;
    void bring_to_front() override;
    void stay_in_front() override;

    /// Through the clipboard.
    void share(const std::string& text, const std::filesystem::path& file) override;
    /// The gallery is the player's own finder.
    void pick_video() override;
    bool has_installer() override;
    /// Runs the setting `installer` with "--path", the package, "--app_id" and the id.
    Result<> install_package(const std::filesystem::path& package, const std::string& app_id) override;

    void create_thumbnail(const std::filesystem::path& video, const std::filesystem::path& png, bool micro,
                          std::function<void(bool)> done) override;
    void extract_zip(const std::filesystem::path& archive, const std::string& file_name,
                     const std::filesystem::path& folder) override;
    Extraction extraction() override;

    std::unique_ptr<Webcam> open_camera(Size size) override;
    /// Whoever switched mirroring on has consented: the player captures nothing but its own window.
    void request_screen_capture(std::function<void(bool)> answer) override;
    void start_streaming(int port, std::function<void(Result<>)> done) override;
    void stop_streaming() override;

protected:
    void open_checked_url(const std::string& url) override;

private:
    struct ExtractionJob;

    std::string device_id_;
    std::shared_ptr<ExtractionJob> extraction_;
    Handle<SceneObject> front_keeper_, mirror_;
};

}  // namespace pellora
