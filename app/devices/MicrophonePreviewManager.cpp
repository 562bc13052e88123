/*
 * Gives each usable microphone a function that reads its current level, all fed by one shared
 * capture session. The session's inputs and the published list are rebuilt together whenever the
 * core's microphones change, so a preview matches the connection made in the same pass.
 * Contributors decide whether the session runs: adding or removing one, or a change of its flag,
 * evaluates the need again and passes the result to the session's queue. Callbacks hold the
 * manager weakly, so none of them keeps it alive.
 */
#include "app/devices/MicrophonePreviewManager.h"

#include "app/devices/CameraPreviewManager.h"
#include "app/services/ApplicationStateProtocol.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/talvo/TalvoReflection.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

// Both decibel values must be negative, because the logarithm is taken of their negation. With a
// floor of -100, a level of -10 gives 5 - 5 * 1 / 2 = 2.5, -1 gives 5 and -100 gives 0.
double microphoneLevel(const VolumeLevel& level)
{
    return 5 - 5 * std::log10(-level.decibelLevel) / std::log10(-level.lowestPossibleDecibelLevel);
}

// The base class is initialised first, so `*device` is copied before the pointer is moved into
// `_device`.
AVDeviceWithMicrophonePreview::AVDeviceWithMicrophonePreview(std::shared_ptr<clientcore::AVDevice> device,
                                                             Volume volume)
    : clientcore::AVDevice(*device)
    , _device(std::move(device))
    , _volume(std::move(volume))
{
}

// Starting is a separate step because `weak_from_this()` is still empty inside the constructor;
// `start()` needs the shared pointer to exist already.
std::shared_ptr<MicrophonePreviewManager>
MicrophonePreviewManager::create(std::shared_ptr<clientcore::AVDeviceManagerProtocol> deviceManager,
                                 std::shared_ptr<AvFoundationFactoryProtocol> avFoundationFactory,
                                 std::shared_ptr<ApplicationStateProtocol> applicationState)
{
    // The constructor is private, so `std::make_shared` could not reach it.
    std::shared_ptr<MicrophonePreviewManager> manager(new MicrophonePreviewManager(
        std::move(deviceManager), std::move(avFoundationFactory), std::move(applicationState)));
    manager->start();
    return manager;
}

MicrophonePreviewManager::MicrophonePreviewManager(
    std::shared_ptr<clientcore::AVDeviceManagerProtocol> deviceManager,
    std::shared_ptr<AvFoundationFactoryProtocol> avFoundationFactory,
    std::shared_ptr<ApplicationStateProtocol> applicationState)
    : _deviceManager(std::move(deviceManager))
    , _avFoundationFactory(std::move(avFoundationFactory))
    , _applicationState(std::move(applicationState))
{
    // A function-local static, so the class is registered once, however many managers are made.
    static const bool reflected =
        foundation::reflectClass("MicrophonePreviewManager",
                                 foundation::StoredProperties<MicrophonePreviewManager>().add(
                                     "microphonePreviews", &MicrophonePreviewManager::_microphonePreviews));
    (void)reflected;
}

MicrophonePreviewManager::~MicrophonePreviewManager()
{
    // Stopped on the session's own queue, after any start still queued there, and waited for, so that
    // no capture outlives the manager (nor runs on while the application ends).
    _captureSessionQueue->sync([session = _captureSession] { session->stopRunning(); });
}

void MicrophonePreviewManager::start()
{
    std::weak_ptr<MicrophonePreviewManager> weakSelf = weak_from_this();
    _deviceManager->microphoneDevices()->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updatePreviews();
    });
    _captureSession = _avFoundationFactory->createCaptureSession();
    if (_captureSession->canSetSessionPreset(media::SessionPreset::low))
        _captureSession->setSessionPreset(media::SessionPreset::low);
    // Builds the first list without waiting for a change, so the previews are there when `create`
    // returns.
    updatePreviews();
}

void MicrophonePreviewManager::updatePreviews()
{
    // Removals and additions between begin and commit reach the session as one change.
    _captureSession->beginConfiguration();
    _avFoundationFactory->removeAllInputs(_captureSession);
    MicrophonePreviewList previews;
    std::weak_ptr<MicrophonePreviewManager> weakSelf = weak_from_this();
    for (const auto& microphone : _deviceManager->microphoneDevices()->value()) {
        auto captureDevice = _avFoundationFactory->getAudioCaptureDevice(microphone);
        // A microphone without a capture device is left out, so the published list can be shorter
        // than the core's.
        if (!captureDevice)
            continue;
        // Held weakly: a preview still in use after a later rebuild does not prolong its old
        // connection and reads 0 once that is gone.
        std::weak_ptr<media::CaptureConnection> connection =
            _avFoundationFactory->addDeviceToCaptureSessionWithExplicitConnection(captureDevice,
                                                                                  _captureSession);
        previews.push_back(
            std::make_shared<AVDeviceWithMicrophonePreview>(microphone, [weakSelf, connection] {
                auto self = weakSelf.lock();
                auto live = connection.lock();
                if (!self || !live)
                    return 0.0;
                return microphoneLevel(self->_avFoundationFactory->calculateVolumeLevel(*live));
            }));
    }
    _captureSession->commitConfiguration();
    // Published after the commit, so observers get previews whose connections are already part of
    // the session.
    _microphonePreviews->setValue(std::move(previews));
}

bool MicrophonePreviewManager::captureNeeded() const
{
    // Without an application state the application counts as visible.
    if (_applicationState && _applicationState->applicationInBackground()->value())
        return false;
    // With no contributors this is false, so nothing captures by default.
    return std::any_of(_contributors.begin(), _contributors.end(),
                       [](const auto& contributor) { return contributor->property->value(); });
}

void MicrophonePreviewManager::updateSession()
{
    updatePreviewSession(_captureSession, *_captureSessionQueue, captureNeeded());
}

void MicrophonePreviewManager::addOcclusionDependentCaptureContributor(
    const std::shared_ptr<const talvo::Property<bool>>& contributor)
{
    if (!contributor)
        return;
    // Allocated on its own so that the lifetime given to `onChange` keeps its address when the
    // vector grows.
    auto entry = std::make_unique<Contributor>();
    entry->property = contributor;
    std::weak_ptr<MicrophonePreviewManager> weakSelf = weak_from_this();
    contributor->onChange(entry->lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateSession();
    });
    // Stored before the update, so a flag that is already true counts at once. Duplicates are not
    // filtered: a property added twice must be removed twice.
    _contributors.push_back(std::move(entry));
    updateSession();
}

void MicrophonePreviewManager::removeCaptureContributor(
    const std::shared_ptr<const talvo::Property<bool>>& contributor)
{
    // Matches by pointer identity, not by the flag's value. An unknown contributor erases nothing;
    // erasing an entry also destroys the lifetime its subscription is tied to.
    auto found = std::find_if(_contributors.begin(), _contributors.end(),
                              [&](const auto& entry) { return entry->property == contributor; });
    if (found != _contributors.end())
        _contributors.erase(found);
    updateSession();
}

void MicrophonePreviewManager::waitForSessionQueue()
{
    // The empty block runs after the work queued before it, so returning means that earlier starts
    // and stops are done.
    _captureSessionQueue->sync([] {});
}

} // namespace app
