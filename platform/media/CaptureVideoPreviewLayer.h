#pragma once

#include "platform/media/VideoFrameLayer.h"

#include <memory>

namespace media {

class CaptureConnection;
class CaptureSession;

// Shows a camera of a session, through a connection from the camera's video port to this layer
// (`CaptureConnection::create(port, layer)`, added to the session). Mirror it with its transform.
class CaptureVideoPreviewLayer final : public VideoFrameLayer {
public:
    static std::shared_ptr<CaptureVideoPreviewLayer>
    makeWithSessionWithNoConnection(const std::shared_ptr<CaptureSession>& session);

    std::shared_ptr<CaptureSession> session() const { return _session.lock(); }
    kit::ContentsGravity videoGravity() const { return contentsGravity(); }
    void setVideoGravity(kit::ContentsGravity gravity) { setContentsGravity(gravity); }

private:
    CaptureVideoPreviewLayer() = default;
    std::weak_ptr<CaptureSession> _session;
};

} // namespace media
