/*
 * Streams the latest picture over RTSP with three parties at work: callers who replace the
 * picture, a sender thread that pushes it at a steady rate, and a listener thread that runs the
 * server's main context. GStreamer builds the encoding pipeline when a watcher needs one, and the
 * media's signals put its appsrc into the shared Screen or take it out again. Without a source
 * there, nothing is pushed.
 */
#include "engine/video/rtsp_server.h"

#include <gst/app/gstappsrc.h>
#include <gst/rtsp-server/rtsp-server.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/base/strings.h"
#include "engine/video/gstreamer.h"

namespace engine {
namespace {

using namespace gstreamer;

constexpr float max_stream_side = 1280;
constexpr int bits_per_second = 4'000'000;

std::string describe_pipeline(Size window) {
    const float scale = std::min(1.0f, max_stream_side / static_cast<float>(std::max(window.x, window.y)));
    // Halving and doubling rounds down to even sides, since I420 halves its colour planes: a
    // window of 2560 by 1438 scales to 1280 by 719 and becomes 1280 by 718. The floor of 16 also
    // covers an empty window.
    const Size size = glm::max(Size(Vec2(window) * scale) / 2 * 2, 16);
    // The name "screen" is what first_watcher_came looks up, and pay0 is the name by which the
    // RTSP server finds the payloader. A full queue drops its oldest picture, so a slow encoder
    // costs frames, not delay. With one key frame per 15 frames, each sent with its parameter
    // sets, somebody who joins late sees a picture within about a second.
    return concat("( appsrc name=screen is-live=true do-timestamp=true format=time max-bytes=0 max-buffers=2 ",
                  "leaky-type=downstream ! videoconvert ! videoscale ! ",
                  "video/x-raw,format=I420,pixel-aspect-ratio=1/1,width=", size.x, ",height=", size.y,
                  " ! openh264enc bitrate=", bits_per_second, " gop-size=", RtspServer::frames_per_second,
                  " ! rtph264pay name=pay0 pt=96 config-interval=-1 )");
}

void push(GstElement* source, const Bitmap& picture) {
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, picture.row_bytes() * picture.height(), nullptr);
    // Rows are written last to first: with a height of 720, row 719 becomes the top one. The
    // buffer carries no layout of its own, so a row must be exactly four bytes a pixel, as RGBx
    // implies.
    for (int y = 0; y < picture.height(); ++y) {
        gst_buffer_fill(buffer, y * picture.row_bytes(), picture.row(picture.height() - 1 - y), picture.row_bytes());
    }
    const std::string format = concat("video/x-raw,format=RGBx,width=", picture.width(), ",height=", picture.height(),
                                      ",framerate=", RtspServer::frames_per_second, "/1");
    const Ref<GstCaps> caps(gst_caps_from_string(format.c_str()));
    // The sample takes its own reference to the buffer, so ours is dropped next. Its caps travel
    // with it, so pictures may change size while the stream runs; the scaler keeps the encoder's
    // size constant.
    const Ref<GstSample> sample(gst_sample_new(buffer, caps.get(), nullptr, nullptr));
    gst_buffer_unref(buffer);
    gst_app_src_push_sample(GST_APP_SRC(source), sample.get());
}

constexpr auto remove_each = [](auto*, auto*, gpointer) { return GST_RTSP_FILTER_REMOVE; };

}  // namespace

/// The picture and the way into the stream. GStreamer's threads share it, and may outlive the server. No call into
/// GStreamer is made under its lock: the source is held in a shared_ptr, so that a thread takes and drops a reference
/// of its own without one.
struct RtspServer::Screen {
    // Guards the two pointers, not what they point to. A bitmap is never altered once stored here,
    // only replaced, so the sender can read it without the lock.
    std::mutex mutex;
    std::shared_ptr<const Bitmap> picture;
    /// Null while nobody watches.
    std::shared_ptr<GstElement> source;

    /// Calls `handler` with a screen that lives for as long as `emitter` does.
    template <class Handler>
    static void connect(gpointer emitter, const char* signal, Handler* handler, std::shared_ptr<Screen> screen) {
        // Each connection owns a shared_ptr on the heap, which the handler gets as its user data.
        // GLib runs this when the closure goes, with the emitter at the latest.
        const GClosureNotify release = [](gpointer data, GClosure*) {
            delete static_cast<std::shared_ptr<Screen>*>(data);
        };
        g_signal_connect_data(emitter, signal, G_CALLBACK(handler), new std::shared_ptr(std::move(screen)), release,
                              GConnectFlags{});
    }

    static void first_watcher_came(GstRTSPMediaFactory*, GstRTSPMedia* media, std::shared_ptr<Screen>* screen) {
        const Ref<GstElement> pipeline(gst_rtsp_media_get_element(media));
        connect(media, "unprepared", last_watcher_left, *screen);
        // Returns a reference that we own. A shared_ptr calls its deleter even for null, unlike a
        // unique_ptr, so a missing element must become an empty pointer without one.
        GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline.get()), "screen");
        (*screen)->set_source(source ? std::shared_ptr<GstElement>(source, Unref{}) : nullptr);
    }

    static void last_watcher_left(GstRTSPMedia* media, std::shared_ptr<Screen>* screen) {
        const Ref<GstElement> pipeline(gst_rtsp_media_get_element(media));
        // The lock is free again while the ancestry is checked, so drop_source compares once more
        // before it clears anything.
        const std::shared_ptr<GstElement> source = (*screen)->watched_source();
        // A new watcher's pipeline may have come before the old one left.
        if (source && gst_object_has_as_ancestor(GST_OBJECT(source.get()), GST_OBJECT(pipeline.get()))) {
            (*screen)->drop_source(source);
        }
    }

    std::shared_ptr<GstElement> watched_source() {
        const std::lock_guard lock(mutex);
        return source;
    }

    /// The source that it had is released after the lock.
    void set_source(std::shared_ptr<GstElement> next) {
        // The parameter outlives this local lock, so the old source, swapped into it, is let go
        // after unlocking.
        const std::lock_guard lock(mutex);
        source.swap(next);
    }

    /// Unless another has taken its place meanwhile.
    void drop_source(const std::shared_ptr<GstElement>& expected) {
        // Declared before the lock because locals are destroyed in reverse order: the reference
        // must go after unlocking.
        std::shared_ptr<GstElement> dropped;
        const std::lock_guard lock(mutex);
        if (source == expected) source.swap(dropped);
    }

    /// A still picture is sent again and again: a live stream must not pause.
    void send_until(const std::stop_token& stop) {
        std::condition_variable_any timer;
        for (auto due = std::chrono::steady_clock::now(); !stop.stop_requested();) {
            // After a delay, missed frames are skipped instead of sent in a burst: if 166 ms was
            // due but the last push ended at 250, the next is due at 250 and the one after at 316.
            due = std::max(due + std::chrono::milliseconds(1000 / frames_per_second), std::chrono::steady_clock::now());
            std::shared_ptr<GstElement> target;
            std::shared_ptr<const Bitmap> shown;
            {
                std::unique_lock lock(mutex);
                // Nothing notifies this timer; it wakes when the time is due or a stop is
                // requested, and leaves the mutex free meanwhile.
                timer.wait_until(lock, stop, due, [] { return false; });
                target = source;
                shown = picture;
            }
            if (target && shown) push(target.get(), *shown);
        }
    }
};

struct RtspServer::Service {
    Ref<GstRTSPServer> server{gst_rtsp_server_new()};
    GMainContext* context = g_main_context_new();
    std::jthread listener, sender;

    void listen_until(const std::stop_token& stop) {
        // The iteration blocks until something happens, so a stop request has to wake it or the
        // join would hang.
        const std::stop_callback wake(stop, [this] { g_main_context_wakeup(context); });
        while (!stop.stop_requested()) g_main_context_iteration(context, TRUE);
    }

    ~Service() {
        // Assigning an empty jthread requests a stop and joins. This must precede the unref, since
        // the listener iterates that context.
        listener = {};
        g_main_context_unref(context);  // closes the port
        const Ref<GstRTSPSessionPool> sessions(gst_rtsp_server_get_session_pool(server.get()));
        gst_rtsp_server_client_filter(server.get(), remove_each, nullptr);
        gst_rtsp_session_pool_filter(sessions.get(), remove_each, nullptr);
    }
};

RtspServer::RtspServer() : screen_(std::make_shared<Screen>()), service_(std::make_unique<Service>()) {}

// Defined here, where Screen and Service are complete. The service goes first, being declared
// last, and its threads are joined with it.
RtspServer::~RtspServer() = default;

Result<std::unique_ptr<RtspServer>> RtspServer::start(const std::string& address, int port, Size size) {
    initialise();
    // Made only to see whether it exists and released at once, so that a missing encoder is
    // reported here and not when somebody connects.
    if (!make_element("openh264enc")) return Error{"GStreamer's H.264 encoder is missing"};
    std::unique_ptr<RtspServer> self(new RtspServer());
    Service& service = *self->service_;

    GstRTSPMediaFactory* factory = gst_rtsp_media_factory_new();
    gst_rtsp_media_factory_set_launch(factory, describe_pipeline(size).c_str());
    // All watchers share one pipeline, which is why Screen has room for a single source.
    gst_rtsp_media_factory_set_shared(factory, TRUE);
    Screen::connect(factory, "media-configure", Screen::first_watcher_came, self->screen_);
    const Ref<GstRTSPMountPoints> mounts(gst_rtsp_server_get_mount_points(service.server.get()));
    // Takes over our reference to the factory, so it is not released here.
    gst_rtsp_mount_points_add_factory(mounts.get(), "/", factory);

    gst_rtsp_server_set_address(service.server.get(), address.c_str());
    gst_rtsp_server_set_service(service.server.get(), std::to_string(port).c_str());
    if (gst_rtsp_server_attach(service.server.get(), service.context) == 0) {
        return Error{concat("port ", port, " cannot be opened")};
    }
    // The reference stays valid when `self` is moved, as the service lives on the heap and joins
    // this thread before it goes.
    service.listener = std::jthread([&service](std::stop_token stop) { service.listen_until(stop); });
    service.sender = std::jthread([screen = self->screen_](std::stop_token stop) { screen->send_until(stop); });
    return self;
}

bool RtspServer::is_watched() const {
    const std::lock_guard lock(screen_->mutex);
    return screen_->source != nullptr;
}

void RtspServer::set_picture(Bitmap picture) {
    // An empty picture is ignored and the previous one stays on show.
    if (picture.empty()) return;
    const std::lock_guard lock(screen_->mutex);
    screen_->picture = std::make_shared<const Bitmap>(std::move(picture));
}

}  // namespace engine
