#pragma once

#include "device/linux_device_services.h"
#include "engine/video/webcam.h"

namespace pellora {

/// The Linux device, except that it notes what would reach other applications, and that a test stands before its
/// camera and answers its questions.
class TestDevice final : public LinuxDeviceServices {
public:
    /// Until the engine shuts down.
    static TestDevice& install() {
        DeviceServices::install(std::make_unique<TestDevice>());
        return static_cast<TestDevice&>(get_instance());
    }

    std::vector<std::string> opened_urls, shared_texts;
    int times_brought_to_front = 0;
    int capture_requests = 0;
    bool allows_capture = true;
    /// What the camera sees.
    std::optional<Bitmap> camera_picture;

    bool is_camera_open() const { return camera_ != nullptr; }

    void share(const std::string& text, const std::filesystem::path&) override { shared_texts.push_back(text); }
    void bring_to_front() override { ++times_brought_to_front; }

    void request_screen_capture(std::function<void(bool)> answer) override {
        ++capture_requests;
        LinuxDeviceServices::request_screen_capture([answer, allowed = allows_capture](bool) { answer(allowed); });
    }

    std::unique_ptr<Webcam> open_camera(Size) override {
        auto camera = std::make_unique<StagedCamera>(camera_picture);
        camera_ = camera.get();
        return camera;
    }

protected:
    void open_checked_url(const std::string& url) override { opened_urls.push_back(url); }

private:
    struct StagedCamera final : Webcam, Object {
        explicit StagedCamera(const std::optional<Bitmap>& staged) : picture(staged) {}
        std::optional<Bitmap> take_picture() override { return picture; }

        const std::optional<Bitmap>& picture;
    };

    Handle<StagedCamera> camera_;
};

}  // namespace pellora
