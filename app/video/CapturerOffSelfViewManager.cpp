#include "app/video/CapturerOffSelfViewManager.h"

#include "app/video/Video/VideoView.h"
#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "frameworks/talvo/MainThread.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/kit/drawing/Image.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace app {

// Runs on whatever thread the core delivers on. The kept frame is guarded by the mutex; the
// delivery flag the media thread reads is an atomic mirror of the property, which only the main
// thread changes.
class CapturerOffSelfViewManager::Sink final : public clientcore::VideoSink {
public:
    explicit Sink(std::weak_ptr<CapturerOffSelfViewManager> manager,
                  std::shared_ptr<const talvo::Property<bool>> captureActive)
        : _manager(std::move(manager))
        , _captureActive(std::move(captureActive))
    {
        _captureActiveMirror = _captureActive->value();
    }

    void receiveFrame(std::shared_ptr<const media::VideoFrame> frame) override
    {
        {
            // Held, not copied: the newest frame replaces the one before; the still image copies it
            // only when the camera stops.
            std::lock_guard lock(_mutex);
            _keptFrame = std::move(frame);
        }
        if (!_captureActiveMirror.load() || _deliveringMirror.load())
            return;
        foundation::DispatchQueue::main().async([weak = _manager] {
            if (auto manager = weak.lock())
                manager->setDelivering(true);
        });
    }

    // The kept frame becomes the still image the self view shows once the camera stops: it is wanted at
    // the size the views that show the camera ask for, so this sink asks for none of its own.
    media::PixelSize wantedFrameSize(int, int) const override { return {}; }

    std::shared_ptr<const media::VideoFrame> keptFrame() const
    {
        std::lock_guard lock(_mutex);
        return _keptFrame;
    }
    // Main thread: the mirrors of the capture state and of the delivery flag.
    void setCaptureActive(bool active) { _captureActiveMirror = active; }
    void setDelivering(bool delivering) { _deliveringMirror = delivering; }

private:
    std::weak_ptr<CapturerOffSelfViewManager> _manager;
    std::shared_ptr<const talvo::Property<bool>> _captureActive;
    mutable std::mutex _mutex;
    std::shared_ptr<const media::VideoFrame> _keptFrame;
    std::atomic<bool> _captureActiveMirror{false};
    std::atomic<bool> _deliveringMirror{false};
};

std::shared_ptr<CapturerOffSelfViewManager> CapturerOffSelfViewManager::create(
    std::shared_ptr<clientcore::VideoViewManagerWrapperProtocol> videoViewManagerWrapper,
    std::shared_ptr<clientcore::CaptureActivationManagerProtocol> captureActivationManager)
{
    std::shared_ptr<CapturerOffSelfViewManager> manager(new CapturerOffSelfViewManager(
        std::move(videoViewManagerWrapper), std::move(captureActivationManager)));
    std::weak_ptr<CapturerOffSelfViewManager> weak = manager;
    auto captureActive = manager->_captureActivationManager->captureActive();
    manager->_videoSink = std::make_shared<Sink>(weak, captureActive);
    manager->_videoViewManagerWrapper->attachSink(manager->_videoSink, clientcore::VideoStreamType::ownVideo,
                                                  0);
    captureActive->onChange(manager->_lifetime, [weak, captureActive] {
        if (auto strong = weak.lock())
            strong->_videoSink->setCaptureActive(captureActive->value());
    });
    manager->_captureActivationManager->events().stopCapturer.subscribe(manager->_lifetime, [weak] {
        if (talvo::detail::isOnMainThread()) {
            if (auto strong = weak.lock())
                strong->capturerStopped();
            return;
        }
        foundation::DispatchQueue::main().async([weak] {
            if (auto strong = weak.lock())
                strong->capturerStopped();
        });
    });
    return manager;
}

CapturerOffSelfViewManager::CapturerOffSelfViewManager(
    std::shared_ptr<clientcore::VideoViewManagerWrapperProtocol> videoViewManagerWrapper,
    std::shared_ptr<clientcore::CaptureActivationManagerProtocol> captureActivationManager)
    : _videoViewManagerWrapper(std::move(videoViewManagerWrapper))
    , _captureActivationManager(std::move(captureActivationManager))
    , _currentStillImage(std::make_shared<talvo::StoredProperty<std::shared_ptr<const kit::Image>>>(nullptr))
    , _capturerOnAndDeliveringFrames(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    static const bool reflected = foundation::reflectClass(
        "CapturerOffSelfViewManager",
        foundation::StoredProperties<CapturerOffSelfViewManager>().add(
            "capturerOnAndDeliveringFrames", &CapturerOffSelfViewManager::_capturerOnAndDeliveringFrames));
    (void)reflected;
}

CapturerOffSelfViewManager::~CapturerOffSelfViewManager() = default;

void CapturerOffSelfViewManager::setDelivering(bool delivering)
{
    _videoSink->setDelivering(delivering);
    _capturerOnAndDeliveringFrames->setValue(delivering);
}

void CapturerOffSelfViewManager::capturerStopped()
{
    setDelivering(false);
    auto frame = _videoSink->keptFrame();
    if (!frame)
        return;
    auto image = frame->width() > 0 && frame->height() > 0 ? imageFromFrame(frame.get()) : nullptr;
    if (!image || image->size().width <= 0) {
        LOG_WARNING("Unable to capture an RGB image from the most recently captured video frame");
        return;
    }
    _currentStillImage->setValue(std::shared_ptr<const kit::Image>(image));
    LOG_DEBUG("Captured an RGB image from the most recently captured video frame");
}

} // namespace app
