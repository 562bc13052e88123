#include "frameworks/clientcore/SimulatedCamera.h"

#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/clientcore/ParticipantVideo.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Time.h"
#include "platform/foundation/Timer.h"

#include <utility>

namespace clientcore {

std::shared_ptr<SimulatedCamera>
SimulatedCamera::create(std::shared_ptr<CaptureActivationManagerProtocol> capture,
                        std::shared_ptr<VideoViewManagerWrapper> video,
                        std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> cameraAccess)
{
    std::shared_ptr<SimulatedCamera> camera(
        new SimulatedCamera(std::move(capture), std::move(video), std::move(cameraAccess)));
    std::weak_ptr<SimulatedCamera> weak = camera;
    camera->_capture->captureActive()->onChange(camera->_lifetime, [weak] {
        if (auto strong = weak.lock())
            strong->update();
    });
    camera->_cameraAccess->onChange(camera->_lifetime, [weak] {
        if (auto strong = weak.lock())
            strong->update();
    });
    camera->update();
    return camera;
}

SimulatedCamera::SimulatedCamera(std::shared_ptr<CaptureActivationManagerProtocol> capture,
                                 std::shared_ptr<VideoViewManagerWrapper> video,
                                 std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> cameraAccess)
    : _capture(std::move(capture))
    , _video(std::move(video))
    , _cameraAccess(std::move(cameraAccess))
{
    foundation::precondition(_cameraAccess != nullptr, "the simulated camera needs the camera's access");
}

SimulatedCamera::~SimulatedCamera()
{
    if (_timer)
        _timer->invalidate();
}

void SimulatedCamera::update()
{
    bool active =
        _capture->captureActive()->value() && _cameraAccess->value() == PermissionsGrantStatus::granted;
    if (auto video = _video.lock())
        video->setVisible(VideoStreamType::ownVideo, 0, active);
    if (active && !_timer) {
        _started = foundation::currentMediaTime();
        std::weak_ptr<SimulatedCamera> weak = weak_from_this();
        _timer = foundation::Timer::scheduledTimer(kFrameInterval, true, [weak](foundation::Timer&) {
            if (auto strong = weak.lock())
                strong->deliver();
        });
        deliver();
    } else if (!active && _timer) {
        _timer->invalidate();
        _timer.reset();
    }
}

void SimulatedCamera::deliver()
{
    auto video = _video.lock();
    if (!video || !video->wantsFrames(VideoStreamType::ownVideo, 0))
        return;
    double seconds = foundation::currentMediaTime() - _started;
    video->deliver(VideoStreamType::ownVideo, 0,
                   participantVideoFrame("Me", "local-camera", seconds, kWidth, kHeight));
}

} // namespace clientcore
