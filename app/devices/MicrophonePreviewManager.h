#pragma once

#include "app/devices/AvFoundationFactory.h"
#include "frameworks/clientcore/AVDevice.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/DispatchQueue.h"

#include <functional>
#include <memory>
#include <vector>

namespace clientcore {
class AVDeviceManagerProtocol;
}

namespace app {

class ApplicationStateProtocol;

// A microphone level: 0 at -100 dB and below, 5 at -1 dB, logarithmic between.
double microphoneLevel(const VolumeLevel& level);

// A microphone of the core with its live level; made only by the microphone preview manager.
class AVDeviceWithMicrophonePreview final : public clientcore::AVDevice {
public:
    using Volume = std::function<double()>;
    AVDeviceWithMicrophonePreview(std::shared_ptr<clientcore::AVDevice> device, Volume volume);
    const std::shared_ptr<clientcore::AVDevice>& device() const { return _device; }
    // The current level (see `microphoneLevel`); 0 once the manager or the connection is gone.
    double volume() const { return _volume ? _volume() : 0; }
    const Volume& volumeFunction() const { return _volume; }

private:
    std::shared_ptr<clientcore::AVDevice> _device;
    Volume _volume;
};

using MicrophonePreviewList = std::vector<std::shared_ptr<AVDeviceWithMicrophonePreview>>;

class MicrophonePreviewManagerProtocol {
public:
    virtual ~MicrophonePreviewManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<MicrophonePreviewList>> microphonePreviews() const = 0;
    // While any registered flag is true, and the application is visible when this is evaluated, the
    // microphones capture.
    virtual void addOcclusionDependentCaptureContributor(
        const std::shared_ptr<const talvo::Property<bool>>& contributor) = 0;
    virtual void
    removeCaptureContributor(const std::shared_ptr<const talvo::Property<bool>>& contributor) = 0;
};

// Gives every microphone of the core a live level through one shared low-quality session, each with
// its own explicit connection; the levels are the platform's per-channel averages, read on demand.
// The list is rebuilt inside one configuration of the session on every change of the microphones. The
// session starts and stops on a queue of its own; when the manager goes it is stopped there, after
// what is queued, and waited for. Main thread.
class MicrophonePreviewManager final : public MicrophonePreviewManagerProtocol,
                                       public std::enable_shared_from_this<MicrophonePreviewManager> {
public:
    static constexpr const char* kQueueLabel = "com.corvananet.Zelk.microphonePreviewCaptureSessions";

    static std::shared_ptr<MicrophonePreviewManager>
    create(std::shared_ptr<clientcore::AVDeviceManagerProtocol> deviceManager,
           std::shared_ptr<AvFoundationFactoryProtocol> avFoundationFactory,
           std::shared_ptr<ApplicationStateProtocol> applicationState);
    ~MicrophonePreviewManager() override;

    std::shared_ptr<const talvo::Property<MicrophonePreviewList>> microphonePreviews() const override
    {
        return _microphonePreviews;
    }
    void addOcclusionDependentCaptureContributor(
        const std::shared_ptr<const talvo::Property<bool>>& contributor) override;
    void removeCaptureContributor(const std::shared_ptr<const talvo::Property<bool>>& contributor) override;

    const std::shared_ptr<PreviewCaptureSession>& captureSession() const { return _captureSession; }
    void waitForSessionQueue();

private:
    MicrophonePreviewManager(std::shared_ptr<clientcore::AVDeviceManagerProtocol> deviceManager,
                             std::shared_ptr<AvFoundationFactoryProtocol> avFoundationFactory,
                             std::shared_ptr<ApplicationStateProtocol> applicationState);
    void start();
    void updatePreviews();
    bool captureNeeded() const;
    void updateSession();

    std::shared_ptr<clientcore::AVDeviceManagerProtocol> _deviceManager;
    std::shared_ptr<AvFoundationFactoryProtocol> _avFoundationFactory;
    std::shared_ptr<ApplicationStateProtocol> _applicationState;
    std::shared_ptr<PreviewCaptureSession> _captureSession;
    std::shared_ptr<talvo::StoredProperty<MicrophonePreviewList>> _microphonePreviews =
        std::make_shared<talvo::StoredProperty<MicrophonePreviewList>>(MicrophonePreviewList{},
                                                                       talvo::withoutEquality);
    struct Contributor {
        std::shared_ptr<const talvo::Property<bool>> property;
        talvo::Lifetime lifetime;
    };
    std::vector<std::unique_ptr<Contributor>> _contributors;
    std::shared_ptr<foundation::DispatchQueue> _captureSessionQueue =
        std::make_shared<foundation::DispatchQueue>(kQueueLabel);
    talvo::Lifetime _lifetime;
};

} // namespace app
