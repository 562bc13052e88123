#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace clientcore {
class CaptureActivationManagerProtocol;
class VideoViewManagerWrapperProtocol;
} // namespace clientcore

namespace kit {
class Image;
}

namespace app {

// The still image self views show where the camera's live video is missing.
class CapturerOffSelfViewManagerProtocol {
public:
    virtual ~CapturerOffSelfViewManagerProtocol() = default;
    // The last camera frame as it was when the camera last stopped; none until a stop had a frame.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<const kit::Image>>>
    currentStillImage() const = 0;
    // The camera runs and its frames arrive.
    virtual std::shared_ptr<const talvo::Property<bool>> capturerOnAndDeliveringFrames() const = 0;
};

// Receives every frame of the user's own video for the life of the application and keeps the newest.
// Frames may come on the media thread; the kept frame is handed over under a lock, and both
// properties change on the main thread only (a stop reported on another thread is handled on the
// main queue).
class CapturerOffSelfViewManager final : public CapturerOffSelfViewManagerProtocol,
                                         public std::enable_shared_from_this<CapturerOffSelfViewManager> {
public:
    static std::shared_ptr<CapturerOffSelfViewManager>
    create(std::shared_ptr<clientcore::VideoViewManagerWrapperProtocol> videoViewManagerWrapper,
           std::shared_ptr<clientcore::CaptureActivationManagerProtocol> captureActivationManager);
    ~CapturerOffSelfViewManager() override;

    std::shared_ptr<const talvo::Property<std::shared_ptr<const kit::Image>>>
    currentStillImage() const override
    {
        return _currentStillImage;
    }
    std::shared_ptr<const talvo::Property<bool>> capturerOnAndDeliveringFrames() const override
    {
        return _capturerOnAndDeliveringFrames;
    }

private:
    class Sink;
    CapturerOffSelfViewManager(
        std::shared_ptr<clientcore::VideoViewManagerWrapperProtocol> videoViewManagerWrapper,
        std::shared_ptr<clientcore::CaptureActivationManagerProtocol> captureActivationManager);
    void capturerStopped();
    void setDelivering(bool delivering);

    std::shared_ptr<clientcore::VideoViewManagerWrapperProtocol> _videoViewManagerWrapper;
    std::shared_ptr<clientcore::CaptureActivationManagerProtocol> _captureActivationManager;
    std::shared_ptr<Sink> _videoSink;
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<const kit::Image>>> _currentStillImage;
    std::shared_ptr<talvo::StoredProperty<bool>> _capturerOnAndDeliveringFrames;
    talvo::Lifetime _lifetime;
};

} // namespace app
