#pragma once

#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>

namespace foundation {
class Timer;
}
namespace talvo {
template <typename T> class Property;
}

namespace clientcore {

class CaptureActivationManagerProtocol;
class VideoViewManagerWrapper;

// The user's own camera while no capture device delivers: while capture is active and the user has
// granted camera access, a generated picture at ten frames a second on the own video stream (type own
// video, index 0), which is visible exactly then. Main thread only.
class SimulatedCamera final : public std::enable_shared_from_this<SimulatedCamera> {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;
    static constexpr double kFrameInterval = 0.1;

    static std::shared_ptr<SimulatedCamera>
    create(std::shared_ptr<CaptureActivationManagerProtocol> capture,
           std::shared_ptr<VideoViewManagerWrapper> video,
           std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> cameraAccess);
    ~SimulatedCamera();

    // Whether pictures are being made.
    bool running() const { return _timer != nullptr; }

private:
    SimulatedCamera(std::shared_ptr<CaptureActivationManagerProtocol> capture,
                    std::shared_ptr<VideoViewManagerWrapper> video,
                    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> cameraAccess);
    void update();
    void deliver();

    std::shared_ptr<CaptureActivationManagerProtocol> _capture;
    std::weak_ptr<VideoViewManagerWrapper> _video;
    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> _cameraAccess;
    std::shared_ptr<foundation::Timer> _timer;
    double _started = 0;
    talvo::Lifetime _lifetime;
};

} // namespace clientcore
