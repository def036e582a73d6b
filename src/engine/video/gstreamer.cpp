#include "engine/video/gstreamer.h"

#include <mutex>

namespace engine::gstreamer {
namespace {

/// They open whatever a playlist names, local files included; their successors speak only HTTP.
constexpr const char* unsafe_demuxers[] = {"hlsdemux", "dashdemux", "mssdemux"};

}  // namespace

void initialise() {
    static std::once_flag once;
    std::call_once(once, [] {
        gst_init(nullptr, nullptr);
        for (const char* name : unsafe_demuxers) {
            const Ref<GstPluginFeature> feature(gst_registry_lookup_feature(gst_registry_get(), name));
            if (feature) gst_plugin_feature_set_rank(feature.get(), GST_RANK_NONE);
        }
    });
}

Ref<GstElement> make_element(const char* factory) {
    GstElement* element = gst_element_factory_make(factory, nullptr);
    return Ref<GstElement>(element ? GST_ELEMENT(gst_object_ref_sink(element)) : nullptr);
}

}  // namespace engine::gstreamer
