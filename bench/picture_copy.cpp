// What the GStreamer back-end costs its decoding thread for each 4K picture once it has pulled the sample: the copy
// out of GStreamer's buffer and the picture's time. The reference is a plain copy of as many bytes into new memory,
// the least that handing a picture over can cost. Both read the same buffer, so that they find it alike in the caches.

#include <gst/video/video.h>

#include <cstring>

#include "bench/tools.h"
#include "engine/base/strings.h"
#include "engine/video/gstreamer.h"

namespace pellora::bench {
namespace {

using namespace gstreamer;

constexpr int picture_width = 3840, picture_height = 1920, measured_copies = 200;
constexpr double goal = 1.25;
constexpr std::uint8_t grey = 0x80;

/// Keeps the compiler from leaving out a copy into memory that nothing reads.
void keep(const void* memory) {
    asm volatile("" : : "r"(memory) : "memory");
}

Ref<GstSample> grey_sample() {
    GstVideoInfo info;
    gst_video_info_set_format(&info, GST_VIDEO_FORMAT_I420, picture_width, picture_height);
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, GST_VIDEO_INFO_SIZE(&info), nullptr);
    gst_buffer_memset(buffer, 0, grey, GST_VIDEO_INFO_SIZE(&info));
    GST_BUFFER_PTS(buffer) = GST_SECOND;
    GST_BUFFER_DURATION(buffer) = GST_SECOND / 30;
    const Ref<GstCaps> caps(gst_video_info_to_caps(&info));
    GstSegment segment;
    gst_segment_init(&segment, GST_FORMAT_TIME);
    Ref<GstSample> sample(gst_sample_new(buffer, caps.get(), &segment, nullptr));
    gst_buffer_unref(buffer);
    return sample;
}

/// Processor time of each, in seconds. A copy is released before the next is timed, as the decoder's are.
std::vector<double> times_of(const std::function<std::shared_ptr<const void>()>& copy) {
    std::vector<double> times;
    for (int i = 0; i < measured_copies; ++i) {
        const double start = thread_cpu();
        const std::shared_ptr<const void> made = copy();
        keep(made.get());
        times.push_back(thread_cpu() - start);
    }
    return times;
}

}  // namespace

void picture_copy(const Display&) {
    initialise();
    const Ref<GstSample> sample = grey_sample();
    const double ours = median(times_of([&] {
        auto picture = picture_of(sample.get());
        if (!picture || picture->frame.planes[0][0] != grey) throw std::runtime_error("the picture was not copied");
        return picture->frame.owner;
    }));

    GstMapInfo mapped;
    gst_buffer_map(gst_sample_get_buffer(sample.get()), &mapped, GST_MAP_READ);
    const double plain = median(times_of([&] {
        std::shared_ptr<std::uint8_t[]> bytes = std::make_shared_for_overwrite<std::uint8_t[]>(mapped.size);
        std::memcpy(bytes.get(), mapped.data, mapped.size);
        return bytes;
    }));
    gst_buffer_unmap(gst_sample_get_buffer(sample.get()), &mapped);

    report("a 3840x1920 picture taken out of GStreamer",
           concat(milliseconds(ours), " CPU (", format_fixed(ours / plain, 2), "x)"),
           concat("memcpy into new memory: ", milliseconds(plain), " CPU"),
           concat("at most ", format_fixed(goal, 2), "x"), ours <= goal * plain);
}

}  // namespace pellora::bench
