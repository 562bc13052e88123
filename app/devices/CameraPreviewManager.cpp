/*
 * Turns the core's camera list into live preview views that share one capture session, and runs
 * that session only while access is granted and at least one contributor flag is true. A change of
 * the camera list rebuilds the session's inputs and publishes a new list of previews. A change of
 * access or of a flag only queues a start or a stop. Configuration happens on the calling thread,
 * starting and stopping on the session's own queue. Managers come from create, because the
 * subscriptions need a weak pointer to an object that is already shared.
 */
#include "app/devices/CameraPreviewManager.h"

#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform//foundation/Log.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/layers/Layer.h"
#include "platform/media/CaptureVideoPreviewLayer.h"

#include <algorithm>
#include <utility>

namespace app {

CameraPreviewView::CameraPreviewView(std::shared_ptr<media::CaptureVideoPreviewLayer> previewLayer)
    : kit::View(kit::Rect{})
    , _previewLayer(std::move(previewLayer))
{
    setTranslatesAutoresizingMaskIntoConstraints(false);
    // Has to precede the calls on layer(), since a view has no backing layer until it asks for
    // one.
    setWantsLayer(true);
    layer()->setBackgroundColor(kit::Color{0, 0, 0, 1});
    // Keeps the whole picture visible: where its shape differs from the view's, the black
    // background shows as bars.
    _previewLayer->setVideoGravity(kit::ContentsGravity::resizeAspect);
    // A factor of -1 in x flips the picture left to right around its centre and leaves its size
    // alone.
    _previewLayer->setTransform(_previewLayer->transform().scaledBy(-1, 1));
    _previewLayer->setFrame(bounds());
    layer()->addSublayer(_previewLayer);
}

void CameraPreviewView::layout()
{
    kit::View::layout();
    _previewLayer->setFrame(bounds());
}

void CameraPreviewView::setFrame(const kit::Rect& frame)
{
    // The base class takes the new frame first; read before that, bounds() would still give the
    // previous size.
    kit::View::setFrame(frame);
    _previewLayer->setFrame(bounds());
}

// The base part is a copy of the camera taken now, while avDevice() leads to the original object.
// Bases are initialized before members, so the copy is made before the pointer is moved from.
AVDeviceWithVideoPreview::AVDeviceWithVideoPreview(std::shared_ptr<clientcore::AVDevice> device,
                                                   std::shared_ptr<kit::View> preview)
    : clientcore::AVDevice(*device)
    , _avDevice(std::move(device))
    , _preview(std::move(preview))
{
}

void updatePreviewSession(const std::shared_ptr<PreviewCaptureSession>& session,
                          foundation::DispatchQueue& queue, bool captureNeeded)
{
    if (captureNeeded) {
        // Whether it runs is asked on the queue, after the stops queued before: asked here, a stop
        // still waiting there would swallow this start and leave the previews dark.
        queue.async([session] {
            if (!session->isRunning())
                session->startRunning();
        });
    } else {
        queue.async([session] { session->stopRunning(); });
    }
}

std::shared_ptr<CameraPreviewManager> CameraPreviewManager::create(
    std::shared_ptr<clientcore::AVDeviceManagerProtocol> deviceManager,
    std::shared_ptr<AvFoundationFactoryProtocol> avFoundationFactory,
    std::shared_ptr<const talvo::Property<clientcore::PermissionsGrantStatus>> cameraAccess)
{
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<CameraPreviewManager> manager(new CameraPreviewManager(
        std::move(deviceManager), std::move(avFoundationFactory), std::move(cameraAccess)));
    // Must wait until a shared pointer owns the manager: inside the constructor weak_from_this()
    // would be empty and no change would ever reach it.
    manager->start();
    return manager;
}

CameraPreviewManager::CameraPreviewManager(
    std::shared_ptr<clientcore::AVDeviceManagerProtocol> deviceManager,
    std::shared_ptr<AvFoundationFactoryProtocol> avFoundationFactory,
    std::shared_ptr<const talvo::Property<clientcore::PermissionsGrantStatus>> cameraAccess)
    : _deviceManager(std::move(deviceManager))
    , _avFoundationFactory(std::move(avFoundationFactory))
    , _cameraAccess(std::move(cameraAccess))
    , _captureSession(_avFoundationFactory->createCaptureSession())
{
    // start() and captureNeeded() use this property without checking it, so a null one ends here.
    foundation::precondition(_cameraAccess != nullptr, "the camera previews need the camera's access");
    static const bool reflected = foundation::reflectClass(
        "CameraPreviewManager", foundation::StoredProperties<CameraPreviewManager>()
                                    .add("cameraAccess", &CameraPreviewManager::_cameraAccess)
                                    .add("cameraPreviews", &CameraPreviewManager::_cameraPreviews));
    (void)reflected;
}

// The last reference must not be dropped from a block on the session queue, where waiting for that
// same queue would deadlock.
CameraPreviewManager::~CameraPreviewManager()
{
    // Stopped on the session's own queue, after any start still queued there, and waited for, so that
    // no capture outlives the manager (nor runs on while the application ends).
    _captureSessionQueue->sync([session = _captureSession] { session->stopRunning(); });
}

void CameraPreviewManager::start()
{
    std::weak_ptr<CameraPreviewManager> weakSelf = weak_from_this();
    // The subscription lives in the manager's own lifetime, so it holds the manager weakly; a
    // strong capture would keep both alive forever.
    _deviceManager->cameraDevices()->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updatePreviews();
    });
    _cameraAccess->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateSession();
    });
    // AVFoundation rejects a preset the session does not support, so it is asked first.
    if (_captureSession->canSetSessionPreset(media::SessionPreset::low))
        _captureSession->setSessionPreset(media::SessionPreset::low);
    updatePreviews();
}

void CameraPreviewManager::updatePreviews()
{
    const auto cameras = _deviceManager->cameraDevices()->value();
    LOG_INFO("Updating device previews");
    // Groups the removal and the new inputs into one change of a possibly running session; every
    // path from here has to reach the commit.
    _captureSession->beginConfiguration();
    _avFoundationFactory->removeAllInputs(_captureSession);
    VideoPreviewList previews;
    // Null cameras and those without a preview layer are left out: three cameras of which one
    // fails give two previews.
    for (const auto& camera : cameras)
        if (camera)
            if (auto preview = makePreview(camera))
                previews.push_back(std::move(preview));
    _captureSession->commitConfiguration();
    // Published after the commit, so observers get previews whose session is already configured.
    _cameraPreviews->setValue(std::move(previews));
}

std::shared_ptr<AVDeviceWithVideoPreview>
CameraPreviewManager::makePreview(const std::shared_ptr<clientcore::AVDevice>& camera)
{
    auto captureDevice =
        matchingCaptureDevice(_avFoundationFactory->devicesWithMediaType(media::MediaType::video), *camera);
    auto layer = _avFoundationFactory->createVideoPreviewLayer(captureDevice, _captureSession);
    if (!layer) {
        LOG_WARNING("Failed to create preview layer for device {}",
                    captureDevice ? captureDevice->debugDescription() : std::string("(unknown)"));
        return nullptr;
    }
    return std::make_shared<AVDeviceWithVideoPreview>(camera,
                                                      std::make_shared<CameraPreviewView>(std::move(layer)));
}

bool CameraPreviewManager::captureNeeded() const
{
    if (_cameraAccess->value() != clientcore::PermissionsGrantStatus::granted)
        return false;
    // With no contributors any_of gives false, so granted access alone does not start the capture.
    return std::any_of(_captureContributors.begin(), _captureContributors.end(),
                       [](const auto& contributor) { return contributor->property->value(); });
}

void CameraPreviewManager::updateSession()
{
    updatePreviewSession(_captureSession, *_captureSessionQueue, captureNeeded());
}

void CameraPreviewManager::addContributor(const std::shared_ptr<const talvo::Property<bool>>& contributor)
{
    if (!contributor)
        return;
    auto entry = std::make_unique<Contributor>();
    entry->property = contributor;
    std::weak_ptr<CameraPreviewManager> weakSelf = weak_from_this();
    // The entry owns its subscription, so erasing the entry also ends the callbacks. A flag added
    // twice has two entries and needs two removals.
    contributor->onChange(entry->lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateSession();
    });
    _captureContributors.push_back(std::move(entry));
    // A flag that is already true starts the capture now, without waiting for its next change.
    updateSession();
}

void CameraPreviewManager::removeContributor(const std::shared_ptr<const talvo::Property<bool>>& contributor)
{
    auto found = std::find_if(_captureContributors.begin(), _captureContributors.end(),
                              [&](const auto& entry) { return entry->property == contributor; });
    if (found != _captureContributors.end())
        _captureContributors.erase(found);
    updateSession();
}

void CameraPreviewManager::waitForSessionQueue()
{
    // The empty block runs after everything queued before it, so its return means those starts and
    // stops are done.
    _captureSessionQueue->sync([] {});
}

} // namespace app
