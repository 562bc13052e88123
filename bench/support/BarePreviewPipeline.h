#pragma once

// The anchor of the preview figures: a capture device's pictures converted and scaled to the preview's
// 1280 x 720 BGRA, into a fakesink, with nothing painted.

#include "platform/media/CaptureDevice.h"
#include "platform/media/DeviceMonitor.h"

#include <gst/gst.h>

#include <string>

namespace bench {

// Builds the bare pipeline of the device `uniqueID` and sets it playing. The caller sets it to
// GST_STATE_NULL and unrefs it when measured.
inline GstElement* playBarePreviewPipeline(const std::string& uniqueID)
{
    auto device = media::DeviceMonitor::shared()->captureDevice(uniqueID);
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* source = device->createElement(nullptr);
    GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
    GstElement* scale = gst_element_factory_make("videoscale", nullptr);
    GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    GstCaps* caps = gst_caps_from_string("video/x-raw,format=BGRA,width=1280,height=720");
    g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    g_object_set(sink, "sync", FALSE, nullptr);
    gst_bin_add_many(GST_BIN(pipeline), source, convert, scale, filter, sink, nullptr);
    gst_element_link_many(source, convert, scale, filter, sink, nullptr);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    return pipeline;
}

} // namespace bench
