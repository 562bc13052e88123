/*
 * Builds a preview layer that remembers its session only weakly; no frames reach it until a
 * `CaptureConnection` to it is added.
 */
#include "platform/media/CaptureVideoPreviewLayer.h"

#include "platform/media/CaptureSession.h"

namespace media {

std::shared_ptr<CaptureVideoPreviewLayer>
CaptureVideoPreviewLayer::makeWithSessionWithNoConnection(const std::shared_ptr<CaptureSession>& session)
{
    auto layer = std::shared_ptr<CaptureVideoPreviewLayer>(new CaptureVideoPreviewLayer);
    layer->_session = session;
    layer->finishSetUp();
    return layer;
}

} // namespace media
