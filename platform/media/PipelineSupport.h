#pragma once

#include "platform/media/CaptureSession.h"
#include "platform/media/VideoFrame.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct _GstElement;

// How the media layer's classes build and watch their pipelines. Not for use outside the layer.
namespace media::detail {

// An audio connection's last measurement, written by its pipeline's bus handler.
struct AudioLevels {
    std::mutex mutex;
    std::vector<AudioChannel> channels;
};

// `source ! videoconvert ! videoscale ! BGRA width x height ! appsink`, each sample handed to the
// receiver as a mapped frame. After each frame the pictures follow the size the receiver wants them at
// (`FrameReceiver::wantedFrameSize`, at most width x height) once it has wanted it for a few frames in
// a row. Takes the source; null (logged) when an element is missing.
_GstElement* videoPipeline(_GstElement* source, int width, int height,
                           std::shared_ptr<FrameReceiver> receiver);
// `source ! audioconvert ! level ! fakesink`, measuring every 50 ms.
_GstElement* levelPipeline(_GstElement* source);
// Watches a pipeline's bus on its own threads: level measurements go into `levels` (when given), an
// error or an end of stream to `onError` with its message. `onError` must not stop the pipeline itself.
void watchBus(_GstElement* pipeline, std::shared_ptr<AudioLevels> levels,
              std::function<void(const std::string& message)> onError);
// A new element of a factory, or null (logged once per factory).
_GstElement* makeElement(const char* factory);

} // namespace media::detail
