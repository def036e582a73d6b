/*
 * Finds the first usable V4L2 capture device and reads it through a GStreamer pipeline on a thread
 * of its own. `open_first` probes the device nodes and writes the source part of the pipeline's
 * description; the thread appends decoding and conversion to RGBA, and puts each sample's bitmap
 * into a slot that `take_picture` empties. A mutex guards the slot, and a picture not taken in
 * time is replaced by the next.
 */
#include "engine/video/webcam.h"

#include <fcntl.h>
#include <gst/app/gstappsink.h>
#include <gst/video/video.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "engine/base/log.h"
#include "engine/video/gstreamer.h"

namespace engine {
namespace {

using namespace gstreamer;

constexpr int max_video_devices = 64;
constexpr GstClockTime poll_interval = 20 * GST_MSECOND;

bool is_camera(const std::string& device) {
    const int descriptor = open(device.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    v4l2_capability abilities{};
    const bool answered = ioctl(descriptor, VIDIOC_QUERYCAP, &abilities) == 0;
    close(descriptor);
    // `device_caps` describes this node alone, whereas `capabilities` covers the whole device,
    // whose other nodes may carry only metadata.
    return answered && abilities.device_caps & V4L2_CAP_VIDEO_CAPTURE;
}

std::optional<Bitmap> to_bitmap(GstSample* sample) {
    GstVideoInfo info;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample))) return std::nullopt;
    Bitmap bitmap(Size(info.width, info.height));
    for (int y = 0; y < info.height; ++y) {
        // Turns the picture upside down: at a height of 480, the sample's row 0 lands in row 479.
        // The offset counts on rows without padding between them.
        gst_buffer_extract(gst_sample_get_buffer(sample), y * bitmap.row_bytes(), bitmap.row(info.height - 1 - y),
                           bitmap.row_bytes());
    }
    return bitmap;
}

class PipelineWebcam final : public Webcam {
public:
    explicit PipelineWebcam(std::string source)
        : thread_([this, source = std::move(source)](std::stop_token stop) { run(source, stop); }) {}

    std::optional<Bitmap> take_picture() override {
        const std::lock_guard lock(mutex_);
        return std::exchange(newest_, std::nullopt);
    }

private:
    void run(const std::string& source, const std::stop_token& stop) {
        initialise();
        // The sink holds one sample and drops older ones, and without sync it hands samples over
        // as they come.
        const std::string description = source +
                                        " ! decodebin ! videoconvert ! video/x-raw,format=RGBA"
                                        " ! appsink name=sink max-buffers=1 drop=true sync=false";
        const Ref<GstElement> pipeline(gst_parse_launch(description.c_str(), nullptr));
        const Ref<GstElement> sink(pipeline ? gst_bin_get_by_name(GST_BIN(pipeline.get()), "sink") : nullptr);
        if (!sink) return log::warning("GStreamer's camera plug-ins are missing");

        gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
        while (!stop.stop_requested() && !gst_app_sink_is_eos(GST_APP_SINK(sink.get()))) {
            // The wait is bounded so that a stop request is noticed even while the camera delivers
            // nothing.
            const Ref<GstSample> sample(gst_app_sink_try_pull_sample(GST_APP_SINK(sink.get()), poll_interval));
            if (!sample) continue;
            // Converted before the lock is taken, so `take_picture` is held up by no more than a
            // move.
            auto picture = to_bitmap(sample.get());
            const std::lock_guard lock(mutex_);
            newest_ = std::move(picture);
        }
        if (!stop.stop_requested()) log::warning("The camera gives no pictures");
        // GStreamer requires the NULL state before an element's last reference goes.
        gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    }

    std::mutex mutex_;
    std::optional<Bitmap> newest_;
    // Declared last, so that the thread starts after the mutex and slot exist, and is stopped and
    // joined before they are destroyed.
    std::jthread thread_;
};

}  // namespace

std::unique_ptr<Webcam> Webcam::open_first(Size size) {
    // Cameras tend to offer their largest size only compressed.
    const std::string formats = concat("image/jpeg,width=", size.x, ",height=", size.y, ";video/x-raw,width=[1,",
                                       size.x, "],height=[1,", size.y, "];image/jpeg;video/x-raw");
    for (int number = 0; number < max_video_devices; ++number) {
        const std::string device = concat("/dev/video", number);
        if (is_camera(device))
            return std::make_unique<PipelineWebcam>(concat("v4l2src device=", device, " ! ", formats));
    }
    return nullptr;
}

}  // namespace engine
