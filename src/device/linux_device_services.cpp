/*
 * Implements the device services on a Linux desktop. Short requests go straight to the desktop,
 * screen and audio layers, while thumbnails, unpacking and the start of the stream run as tasks.
 * Unpacking shares an ExtractionJob with its worker, which extraction() polls. Streaming and
 * staying in front each rely on a scene object that outlives scene changes and is tracked by a
 * handle.
 */
#include "device/linux_device_services.h"

#include <atomic>
#include <fstream>

#include "core/events/router.h"
#include "core/settings.h"
#include "engine/assets/zip.h"
#include "engine/audio/audio.h"
#include "engine/base/files.h"
#include "engine/base/tasks.h"
#include "engine/base/time.h"
#include "engine/host/desktop.h"
#include "engine/host/host.h"
#include "engine/net/crypto.h"
#include "engine/net/url.h"
#include "engine/scene/scenes.h"
#include "engine/video/rtsp_server.h"
#include "engine/video/thumbnail.h"
#include "engine/video/webcam.h"

namespace pellora {
namespace {

constexpr const char* device_id_file = ".device_id";
// Sixteen bytes make an id of 32 hexadecimal digits.
constexpr std::size_t device_id_bytes = 16;
// Fifteen steps add up to a gain of 1.
constexpr float volume_step = 1.0f / 15;
constexpr int thumbnail_side = 512, micro_thumbnail_side = 96;

// Creates an object that survives scene loads and carries one component of type T.
template <class T>
SceneObject& create_lasting(std::string name) {
    SceneObject& object = SceneObject::create(std::move(name));
    scenes::keep_across_loads(object);
    object.add<T>();
    return object;
}

// Raises the window again whenever it loses the focus.
class FrontKeeper final : public Component {
    void application_focused(bool focused) override {
        if (!focused) DeviceServices::get_instance().bring_to_front();
    }
};

/// Hands the window's picture to the stream, when it has changed and somebody watches.
class Mirror final : public Component {
public:
    std::unique_ptr<RtspServer> server;

private:
    void update() override {
        // All these tests come before the capture, so no picture is taken without a viewer, for a
        // frame already sent, or before the next one is due. The server stays null until
        // start_streaming has its result.
        if (!server || !server->is_watched() || screen::frames_drawn() == sent_frame_ || time::now() < due_) return;
        sent_frame_ = screen::frames_drawn();
        due_ = time::now() + 1.0 / RtspServer::frames_per_second;
        server->set_picture(screen::capture());
    }

    // No frame count equals -1, so the first picture is not held back as already sent.
    std::int64_t sent_frame_ = -1;
    double due_ = 0;
};

/// What `zip::extract` does, for a package that is a folder.
Result<> copy_from_folder(const files::Path& package, const std::string& name, const files::Path& folder,
                          const zip::Progress& progress) {
    // The name is checked before it is joined to either folder, as one with ".." in it could lead
    // outside them.
    if (!zip::is_safe_name(name)) return Error{"the name is unsafe"};
    std::ifstream source(package / name, std::ios::binary);
    std::error_code error;
    const auto size = static_cast<double>(std::filesystem::file_size(package / name, error));
    if (!source || error) return Error{"the package does not hold it"};

    files::AtomicWriter copy(folder / name);
    std::vector<char> piece(1 << 20);
    double copied = 0;
    // The last piece is usually shorter than the buffer, so the byte count from gcount decides and
    // not the state of the stream. A file of 4 MiB is copied in four pieces and reports 0.25 after
    // the first. An empty file never enters the loop, so there is no division by its size.
    while (const std::streamsize count = source.read(piece.data(), std::ssize(piece)).gcount()) {
        if (!copy.append({piece.data(), static_cast<std::size_t>(count)})) break;
        // Returning here skips the commit, so a cancelled copy is not completed.
        if (!progress(static_cast<float>((copied += count) / size))) return Error{"copying was given up"};
    }
    if (source.bad()) return Error{"it cannot be read"};
    return copy.commit();
}

}  // namespace

/// Shared with the worker.
struct LinuxDeviceServices::ExtractionJob {
    // Written by the worker and read by extraction(), hence atomic.
    std::atomic<int> percent = 0;
    std::atomic<bool> completed = false, cancelled = false;
};

LinuxDeviceServices::~LinuxDeviceServices() {
    // The worker owns a share of the job, so the flag stays valid after this object is gone; the
    // next progress call sees it and stops the work.
    if (extraction_) extraction_->cancelled = true;
}

std::string LinuxDeviceServices::device_id() {
    if (!device_id_.empty()) return device_id_;
    const files::Path file = host::paths().data / device_id_file;
    if (const auto stored = files::read(file)) device_id_ = trim(*stored);
    // Reached with an empty id when the file is missing, unreadable or blank. If the new id cannot
    // be saved, it still holds for the life of this object.
    if (device_id_.empty()) {
        device_id_ = crypto::to_hex(crypto::random_bytes(device_id_bytes));
        if (const auto saved = files::write(file, device_id_); !saved) {
            log::warning("Cannot keep the device id: ", saved.error());
        }
    }
    return device_id_;
}

std::string LinuxDeviceServices::wifi_name() {
    return desktop::wifi_name();
}

void LinuxDeviceServices::change_volume(int steps) {
    audio::set_master_gain(audio::master_gain() + static_cast<float>(steps) * volume_step);
}

void LinuxDeviceServices::bring_to_front() {
    screen::raise();
}

void LinuxDeviceServices::stay_in_front() {
    // The handle keeps repeated calls from creating a second keeper.
    if (!front_keeper_) front_keeper_ = &create_lasting<FrontKeeper>("kiosk_receiver");
}

void LinuxDeviceServices::open_checked_url(const std::string& url) {
    // The query is kept out of the log, as it can carry the text being shared.
    log::debug("Opening ", url::without_query(url));
    if (host::is_headless()) return;
    if (const auto opened = desktop::open_url(url); !opened) {
        log::warning("Cannot open ", url::without_query(url), ": ", opened.error());
    }
}

void LinuxDeviceServices::share(const std::string& text, const std::filesystem::path& file) {
    desktop::set_clipboard(file.empty() ? text : concat(text, "\nfile://", file));
    log::info("The text to share is on the clipboard");
}

void LinuxDeviceServices::pick_video() {
    Router::get_instance().nagivate("pellora_finder");
}

bool LinuxDeviceServices::has_installer() {
    return desktop::has_program(Settings::get_instance().installer);
}

Result<> LinuxDeviceServices::install_package(const std::filesystem::path& package, const std::string& app_id) {
    return desktop::start_program(Settings::get_instance().installer, {"--path", package, "--app_id", app_id});
}

void LinuxDeviceServices::create_thumbnail(const std::filesystem::path& video, const std::filesystem::path& png,
                                           bool micro, std::function<void(bool)> done) {
    // Captures copies, because the references passed in may be gone by the time the task runs. The
    // outcome goes to done as a bool, so the caller hears of a failure too.
    const auto work = [=] {
        const auto picture = video_thumbnail(video, micro ? micro_thumbnail_side : thumbnail_side);
        const Result<> saved = picture ? files::write(png, picture->encode_png()) : Error{picture.error()};
        if (!saved) log::warning("No thumbnail of ", video, ": ", saved.error());
        return static_cast<bool>(saved);
    };
    tasks::run(work, std::move(done));
}

void LinuxDeviceServices::extract_zip(const std::filesystem::path& archive, const std::string& file_name,
                                      const std::filesystem::path& folder) {
    // At most one extraction counts at a time. The old worker keeps its own job and is told to
    // stop, so its late writes cannot disturb the progress of the new one.
    if (extraction_) extraction_->cancelled = true;
    extraction_ = std::make_shared<ExtractionJob>();
    tasks::run([=, job = extraction_] {
        // Both functions take the same arguments, so a package may be an archive or a plain
        // folder.
        const auto extract = files::is_folder(archive) ? copy_from_folder : zip::extract;
        const Result<> extracted = extract(archive, file_name, folder, [&job](float fraction) {
            job->percent = static_cast<int>(fraction * 100);
            // False asks the extraction to give up.
            return !job->cancelled;
        });
        if (!extracted && !job->cancelled) log::error("Cannot unpack ", file_name, ": ", extracted.error());
        // Set after a failure or a cancellation as well: it says that the worker has ended, not
        // that the file is there.
        job->completed = true;
    });
}

DeviceServices::Extraction LinuxDeviceServices::extraction() {
    if (!extraction_) return {};
    // Read before percent, while the worker writes it after percent. Whoever sees completed
    // therefore also gets the final percentage; the other order could pair it with an older one.
    const bool completed = extraction_->completed;
    return {extraction_->percent, completed};
}

std::unique_ptr<Webcam> LinuxDeviceServices::open_camera(Size size) {
    return host::is_headless() ? nullptr : Webcam::open_first(size);
}

void LinuxDeviceServices::request_screen_capture(std::function<void(bool)> answer) {
    // Posted instead of called in place, so that the caller does not get its answer in the middle
    // of its own request.
    tasks::post([answer = std::move(answer)] { answer(true); });
}

void LinuxDeviceServices::start_streaming(int port, std::function<void(Result<>)> done) {
    // Ends an earlier stream first, so that mirror_ never loses track of a running one.
    stop_streaming();
    mirror_ = &create_lasting<Mirror>("mirroring");
    Mirror* mirror = mirror_->get<Mirror>();
    // Headless, the stream can be reached from this machine only; otherwise it listens on all
    // network interfaces.
    const std::string address = host::is_headless() ? "127.0.0.1" : "0.0.0.0";
    tasks::run([=, size = screen::size()] { return RtspServer::start(address, port, size); },
               while_alive(mirror, [mirror, done = std::move(done)](Result<std::unique_ptr<RtspServer>> server) {
                   // A stop during the start has already destroyed the object. The new server is
                   // then dropped with the result, and done is not called.
                   if (mirror->object().is_destroyed()) return;
                   if (!server) return done(Error{server.error()});
                   mirror->server = std::move(*server);
                   done({});
               }));
}

void LinuxDeviceServices::stop_streaming() {
    // The Mirror owns the server, so the stream goes with the object.
    if (mirror_) mirror_->destroy();
    mirror_ = nullptr;
}

}  // namespace pellora
