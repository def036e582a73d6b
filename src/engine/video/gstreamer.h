#pragma once

#include <gst/gst.h>

#include <memory>
#include <optional>

#include "engine/video/decoder.h"

/// GStreamer's objects with owners, for the engine's own use.
namespace engine::gstreamer {

/// Loads the plug-in registry on the first call, which may take seconds. Any thread.
void initialise();

struct Unref {
    void operator()(GstBuffer* buffer) const { gst_buffer_unref(buffer); }
    void operator()(GstCaps* caps) const { gst_caps_unref(caps); }
    void operator()(GstMessage* message) const { gst_message_unref(message); }
    void operator()(GstSample* sample) const { gst_sample_unref(sample); }
    void operator()(gchar* text) const { g_free(text); }
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using Ref = std::unique_ptr<T, Unref>;

/// Null when no plug-in provides it.
Ref<GstElement> make_element(const char* factory);

/// The picture of a sample of I420, copied out of it, at its time in the sample's segment; null when the caps describe
/// no picture. The sample stays as it was, and can be released at once. Any thread.
std::optional<Picture> picture_of(GstSample* sample);

}  // namespace engine::gstreamer
