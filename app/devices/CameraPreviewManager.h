#pragma once

#include "app/devices/AvFoundationFactory.h"
#include "frameworks/clientcore/AVDevice.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/View.h"

#include <memory>
#include <vector>

namespace clientcore {
class AVDeviceManagerProtocol;
}

namespace app {

// A camera's live picture: black, the camera's preview layer scaled to fit and mirrored, covering the
// whole view at any size.
class CameraPreviewView final : public kit::View {
public:
    explicit CameraPreviewView(std::shared_ptr<media::CaptureVideoPreviewLayer> previewLayer);
    const std::shared_ptr<media::CaptureVideoPreviewLayer>& previewLayer() const { return _previewLayer; }
    void layout() override;
    void setFrame(const kit::Rect& frame) override;

private:
    std::shared_ptr<media::CaptureVideoPreviewLayer> _previewLayer;
};

// A camera of the core with its live preview; made only by the camera preview manager.
class AVDeviceWithVideoPreview final : public clientcore::AVDevice {
public:
    AVDeviceWithVideoPreview(std::shared_ptr<clientcore::AVDevice> device,
                             std::shared_ptr<kit::View> preview);
    const std::shared_ptr<clientcore::AVDevice>& avDevice() const { return _avDevice; }
    const std::shared_ptr<kit::View>& preview() const { return _preview; }

private:
    std::shared_ptr<clientcore::AVDevice> _avDevice;
    std::shared_ptr<kit::View> _preview;
};

using VideoPreviewList = std::vector<std::shared_ptr<AVDeviceWithVideoPreview>>;

class CameraPreviewManagerProtocol {
public:
    virtual ~CameraPreviewManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<VideoPreviewList>> cameraPreviews() const = 0;
    // While any registered flag is true the cameras capture.
    virtual void addContributor(const std::shared_ptr<const talvo::Property<bool>>& contributor) = 0;
    // Removes the first registration of that very flag.
    virtual void removeContributor(const std::shared_ptr<const talvo::Property<bool>>& contributor) = 0;
};

// Gives every camera of the core a live, mirrored preview, all through one low-quality session that
// runs while some screen asks for pictures. A change of the camera list rebuilds every preview (inside
// one configuration of the running session). The session runs only while the user has granted camera
// access. It starts and stops on a queue of its own, in the order asked; when the manager goes, the
// session is stopped there after what is queued, and waited for.
// Main thread.
class CameraPreviewManager final : public CameraPreviewManagerProtocol,
                                   public std::enable_shared_from_this<CameraPreviewManager> {
public:
    static constexpr const char* kQueueLabel = "com.corvananet.Zelk.captureSessions.cameraPreviewManager";

    static std::shared_ptr<CameraPreviewManager>
    create(std::shared_ptr<clientcore::AVDeviceManagerProtocol> deviceManager,
           std::shared_ptr<AvFoundationFactoryProtocol> avFoundationFactory,
           std::shared_ptr<const talvo::Property<clientcore::PermissionsGrantStatus>> cameraAccess);
    ~CameraPreviewManager() override;

    std::shared_ptr<const talvo::Property<VideoPreviewList>> cameraPreviews() const override
    {
        return _cameraPreviews;
    }
    void addContributor(const std::shared_ptr<const talvo::Property<bool>>& contributor) override;
    void removeContributor(const std::shared_ptr<const talvo::Property<bool>>& contributor) override;

    const std::shared_ptr<PreviewCaptureSession>& captureSession() const { return _captureSession; }
    // Waits until the queued starts and stops have run (tests, benchmarks).
    void waitForSessionQueue();

private:
    CameraPreviewManager(
        std::shared_ptr<clientcore::AVDeviceManagerProtocol> deviceManager,
        std::shared_ptr<AvFoundationFactoryProtocol> avFoundationFactory,
        std::shared_ptr<const talvo::Property<clientcore::PermissionsGrantStatus>> cameraAccess);
    void start();
    void updatePreviews();
    std::shared_ptr<AVDeviceWithVideoPreview>
    makePreview(const std::shared_ptr<clientcore::AVDevice>& camera);
    bool captureNeeded() const;
    void updateSession();

    std::shared_ptr<clientcore::AVDeviceManagerProtocol> _deviceManager;
    std::shared_ptr<AvFoundationFactoryProtocol> _avFoundationFactory;
    std::shared_ptr<const talvo::Property<clientcore::PermissionsGrantStatus>> _cameraAccess;
    std::shared_ptr<PreviewCaptureSession> _captureSession;
    std::shared_ptr<talvo::StoredProperty<VideoPreviewList>> _cameraPreviews =
        std::make_shared<talvo::StoredProperty<VideoPreviewList>>(VideoPreviewList{}, talvo::withoutEquality);
    struct Contributor {
        std::shared_ptr<const talvo::Property<bool>> property;
        talvo::Lifetime lifetime;
    };
    std::vector<std::unique_ptr<Contributor>> _captureContributors;
    std::shared_ptr<foundation::DispatchQueue> _captureSessionQueue =
        std::make_shared<foundation::DispatchQueue>(kQueueLabel);
    talvo::Lifetime _lifetime;
};

// Starts or stops a preview session on its queue, in the order asked: a start only when it is not
// running by then.
void updatePreviewSession(const std::shared_ptr<PreviewCaptureSession>& session,
                          foundation::DispatchQueue& queue, bool captureNeeded);

} // namespace app
