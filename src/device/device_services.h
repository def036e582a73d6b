#pragma once

#include <filesystem>

#include "core/prelude.h"

namespace engine {
class Webcam;
}

namespace pellora {

/// What the player asks of the operating system. Main thread only: nothing blocks, and completions come in a later
/// frame.
class DeviceServices : public Object {
public:
    /// The Linux form, unless another has been installed.
    static DeviceServices& get_instance();
    /// Takes the place of the current form until the engine shuts down.
    static void install(std::unique_ptr<DeviceServices> services);

    // The device.

    /// The same from run to run.
    virtual std::string device_id() = 0;
    /// Empty without a modem.
    virtual std::string imei() = 0;
    /// Empty without a wireless network.
    virtual std::string wifi_name() = 0;
    /// Positive steps are louder.
    virtual void change_volume(int steps) = 0;
    virtual void bring_to_front() = 0;
    /// From now on the player returns to the front whenever something else takes its place.
    virtual void stay_in_front() = 0;

    // Other applications.

    /// Opens a web page (http or https), a phone number (tel:) or a mail address (mailto:) with the application that
    /// handles it: the browser, the dialler, the mail program. The addresses come from projects, so any other scheme,
    /// such as a file or a network share, is refused with a line in the log, and so is an address that holds a control
    /// character or a mail address that asks for a file to be attached.
    void open_url(const std::string& url);
    /// Offers a text, and a file when one is given, to other applications.
    virtual void share(const std::string& text, const std::filesystem::path& file = {}) = 0;
    /// Lets the viewer choose a video, which then arrives as an opened file (see `host::take_opened_file`).
    virtual void pick_video() = 0;
    virtual bool has_installer() = 0;
    /// Starts the companion installer, and does not wait for it.
    virtual Result<> install_package(const std::filesystem::path& package, const std::string& app_id) = 0;

    // Files.

    /// Writes a PNG picture of a video, and tells `done` whether that worked.
    virtual void create_thumbnail(const std::filesystem::path& video, const std::filesystem::path& png, bool micro,
                                  std::function<void(bool)> done) = 0;

    struct Extraction {
        int percent = 0;
        /// Also when it has failed.
        bool completed = false;
    };
    /// Begins to unpack one file of an archive or a package folder, in place of any extraction before it.
    virtual void extract_zip(const std::filesystem::path& archive, const std::string& file_name,
                             const std::filesystem::path& folder) = 0;
    virtual Extraction extraction() = 0;

    // Pictures in and out.

    /// Null when there is no camera.
    virtual std::unique_ptr<Webcam> open_camera(Size size) = 0;
    /// Tells `answer` whether the viewer lets the screen be captured.
    virtual void request_screen_capture(std::function<void(bool)> answer) = 0;
    /// Serves the screen as an RTSP stream. `done` is not called when `stop_streaming` comes first.
    virtual void start_streaming(int port, std::function<void(Result<>)> done) = 0;
    virtual void stop_streaming() = 0;

protected:
    /// Hands an address that `open_url` accepts to the application that handles it.
    virtual void open_checked_url(const std::string& url) = 0;
};

}  // namespace pellora
