/*
 * Builds the client's object graph, registers it in a dependency container and winds a meeting
 * down before the program quits. Creation constructs the core and then runs registration, which
 * picks the devices, permissions and camera source from the components and the simulated service's
 * world, wires the join manager to them and publishes each object under its protocol. Termination
 * leaves a running meeting and answers either at once or later through the app's callback. The
 * join manager's meeting state drives that later answer, with a timer as fallback.
 */
#include "frameworks/clientcore/ClientCore.h"

#include "frameworks/api/ServiceClientRegistrations.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/FeatureOverrideManager.h"
#include "frameworks/basecore/OutOfMeetingClusterProvider.h"
#include "frameworks/basecore/RoomManager.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/basecore/ZelkSessionProvider.h"
#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/clientcore/DebugPreferenceManager.h"
#include "frameworks/clientcore/FeedbackManager.h"
#include "frameworks/clientcore/LogUploadManager.h"
#include "frameworks/clientcore/MediaDeviceFeed.h"
#include "frameworks/clientcore/MeetingJoinManager.h"
#include "frameworks/clientcore/Network.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/clientcore/SimulatedCamera.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "frameworks/simservice/SimService.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URLSession.h"

namespace clientcore {

// The service is chosen from `_components`, because the parameter has already been moved from at
// that point.
ClientCore::ClientCore(ApplicationComponents applicationComponents, bool withReflection)
    : _components(std::move(applicationComponents))
    , _withReflection(withReflection)
    , _service(_components.service ? _components.service : simservice::SimService::shared())
    , _container(basecore::Container::create())
    , _video(std::make_shared<VideoViewManagerWrapper>())
{
}

std::shared_ptr<ClientCore> ClientCore::create(ApplicationComponents applicationComponents,
                                               bool withReflection)
{
    // The core must be owned by a `shared_ptr`, since `terminateGracefully` takes weak references
    // to it. Registration runs before the pointer is handed out, so callers get a filled
    // container.
    auto core = std::shared_ptr<ClientCore>(new ClientCore(std::move(applicationComponents), withReflection));
    core->registerServices();
    return core;
}

ClientCore::~ClientCore()
{
    // The observer is ended before the tear down, so a change to idle caused by it does not count
    // as a finished termination.
    _terminationLifetime.end();
    if (_joinManager)
        _joinManager->tearDown();
}

void ClientCore::registerServices()
{
    auto& container = *_container;
    std::weak_ptr<basecore::Container> weakContainer = _container;

    // In the program the devices come from the media layer once it has started; elsewhere the fixed ones.
    bool fromMedia = !_components.devices && MediaDeviceFeed::isEnabledForProcess();
    // The test is on the optional, not on its size: an empty list handed in is used as it is and
    // also keeps the media feed off. With the feed, the manager starts with no devices and the
    // feed is given it to work on.
    _devices = AVDeviceManager::create(_components.devicePreferenceDelegate,
                                       _components.devices ? *_components.devices
                                       : fromMedia         ? AVDeviceList{}
                                                           : AVDeviceManager::simulatedDevices());
    auto capture = std::make_shared<CaptureActivationManager>();
    // Without an authority of the caller's: the world's or the desktop's, with the simulated desktop's
    // Outlook deciding whether it may be controlled.
    auto permissionAuthority = _components.permissionAuthority;
    // An authority handed in is used unwrapped, so the simulated Outlook has no say in that case.
    // The permission hints below come from the world either way.
    if (!permissionAuthority)
        permissionAuthority =
            withSimulatedOutlook(_service->world().permissions.present
                                     ? makeWorldPermissionAuthority(_service->world().permissions)
                                     : makeDesktopPermissionAuthority(),
                                 _service->desktopOutlook());
    auto permissions =
        PermissionManager::create(permissionAuthority, _service->world().permissions.permissionHints);
    if (fromMedia) {
        // This is a copy, so filling in the default devices does not alter the service's world.
        auto setup = _service->world().devices;
        if (!setup.present)
            setup.simulated = defaultSimulatedDevices();
        auto scheduleStart = _components.afterFirstFrame;
        if (!scheduleStart)
            scheduleStart = [](std::function<void()> work) {
                foundation::DispatchQueue::main().asyncAfter(kMediaStartDelay, std::move(work));
            };
        // The feed takes the place of the simulated camera: further down, that camera is created
        // only if `_mediaFeed` is null.
        _mediaFeed =
            MediaDeviceFeed::create(_devices, capture, _video, permissions, std::move(setup), scheduleStart);
    }

    MeetingJoinManager::Dependencies joinDependencies;
    joinDependencies.service = _service;
    joinDependencies.appContainer = _container;
    joinDependencies.devices = _devices;
    joinDependencies.video = _video;
    // The token comes from the client base's user session when that is registered.
    joinDependencies.userToken = [weakContainer]() -> std::optional<std::string> {
        // Looked up on each call, not now: the user session is registered only at the end of this
        // function. A missing container, session or token all give no token.
        auto container = weakContainer.lock();
        auto session = container ? container->resolve<basecore::UserSessionProtocol>() : nullptr;
        if (!session || !session->userToken()->value())
            return std::nullopt;
        return session->userToken()->value()->token();
    };
    // Made before the join manager, whose dependencies need a callback into it. The callback holds
    // it weakly, so the join manager does not keep it alive.
    auto feedback = std::make_shared<FeedbackManager>(_service);
    joinDependencies.meetingEnded =
        [weak = std::weak_ptr<FeedbackManager>(feedback)](const std::string& meetingID) {
            if (auto manager = weak.lock())
                manager->meetingEnded(meetingID);
        };
    // The dependencies are moved away here, so each field has to be set before this line.
    _joinManager = MeetingJoinManager::create(std::move(joinDependencies));

    // Registers an existing object under the protocol named by the tag; the tag is needed because
    // the argument's own type is often the concrete class. The factory captures the shared
    // pointer, so it hands out the same object however often it runs, and keeps that object alive
    // as long as the factory exists.
    auto add = [&](auto tag, auto instance) {
        using Service = typename decltype(tag)::type;
        std::shared_ptr<Service> service = instance;
        auto factory = [service](basecore::Resolver&) { return service; };
        if (_withReflection)
            container.registerWithReflection<Service>(factory).inObjectScope(
                basecore::ObjectScope::container);
        else
            container.registerService<Service>(factory).inObjectScope(basecore::ObjectScope::container);
    };
    add(std::type_identity<MeetingJoinManagerProtocol>{}, _joinManager);
    add(std::type_identity<PermissionManagerProtocol>{}, permissions);
    add(std::type_identity<AVDeviceManagerProtocol>{}, _devices);
    add(std::type_identity<CaptureActivationManagerProtocol>{}, capture);
    // Without the media layer's camera the own video is a generated picture.
    if (!_mediaFeed)
        _camera = SimulatedCamera::create(capture, _video, permissions->cameraStatus());
    // Registered only when the app supplied one, so code that resolves it has to allow for its
    // absence.
    if (_components.devicePreferenceDelegate)
        add(std::type_identity<DevicePreferenceDelegateProtocol>{}, _components.devicePreferenceDelegate);
    add(std::type_identity<FeedbackManagerProtocol>{}, feedback);
    add(std::type_identity<LogUploadManagerProtocol>{}, std::make_shared<LogUploadManager>(_service));
    add(std::type_identity<DebugPreferenceManagerProtocol>{}, std::make_shared<DebugPreferenceManager>());
    add(std::type_identity<VideoViewManagerWrapperProtocol>{}, _video);
    add(std::type_identity<simservice::SimService>{}, _service);
    add(std::type_identity<NetworkProtocol>{}, std::make_shared<Network>(_service));

    // The client base's objects the app hands in through the components.
    if (_components.analytics)
        add(std::type_identity<basecore::Analytics>{}, _components.analytics);
    // Without persistence no user session is registered here, and the token lookup above finds
    // none unless one is added to the container elsewhere.
    if (_components.userSessionPersistence) {
        auto defaults = std::shared_ptr<basecore::UserDefaultsProtocol>(basecore::DefaultsStore::standard());
        api::registerUserSession(container, defaults, _components.userSessionPersistence, _withReflection);
    }
    api::registerServiceClients(container, _withReflection);
}

// Stands in when the world describes no devices: one camera, one microphone and one speaker, each
// the default of its kind.
std::vector<simservice::SimulatedDevice> ClientCore::defaultSimulatedDevices()
{
    auto device = [](const char* kind, const char* id, const char* name) {
        simservice::SimulatedDevice device;
        device.kind = kind;
        device.id = id;
        device.name = name;
        device.isDefault = true;
        device.levelSwing = 12;
        return device;
    };
    return {device("camera", "sim-camera-0", "Simulated Camera"),
            device("microphone", "sim-microphone-0", "Simulated Microphone"),
            device("speaker", "sim-speaker-0", "Simulated Speaker")};
}

TerminationReply ClientCore::terminateGracefully()
{
    // With no meeting there is nothing to leave, and the reply callback is not used.
    if (_joinManager->meetingState()->value() == MeetingState::idle)
        return TerminationReply::terminateNow;
    // A second request while one is pending skips this block: it neither leaves again nor starts
    // another timer, and gets the same `terminateLater`.
    if (!_terminating) {
        _terminating = true;
        _terminationReplyDue = false;
        // Ties the timer below to this request. If attempt 1 has finished and attempt 2 is under
        // way when the first timer fires, 1 differs from 2 and the timer does nothing.
        int attempt = ++_terminationAttempt;
        LOG_INFO("Client: leaving the meeting before terminating");
        std::weak_ptr<ClientCore> weakSelf = weak_from_this();
        // Observed before `leave()` is called, because the state can become idle within that call
        // and the change would otherwise be missed.
        _joinManager->meetingState()->onChange(_terminationLifetime, [weakSelf] {
            auto self = weakSelf.lock();
            if (!self || self->_joinManager->meetingState()->value() != MeetingState::idle ||
                !self->_terminating)
                return;
            self->finishTermination();
        });
        _joinManager->leave();
        // A join still being prepared is cancelled at once: the meeting is gone before the answer, so
        // there is nothing to wait for (a reply now would come before the question is pending).
        if (!_terminating)
            return TerminationReply::terminateNow;
        // Set only once the answer is certain to be `terminateLater`. A finish inside `leave()`
        // therefore sends no reply, as the return value already says it.
        _terminationReplyDue = true;
        // A leave that never winds down must not keep the program from quitting.
        foundation::DispatchQueue::main().asyncAfter(kTerminationGracePeriod, [weakSelf, attempt] {
            auto self = weakSelf.lock();
            // Also covers the normal case, where the meeting ended in time and `_terminating` is
            // already false.
            if (!self || !self->_terminating || self->_terminationAttempt != attempt)
                return;
            LOG_WARNING("Client: the meeting did not wind down in {} s; terminating anyway",
                        kTerminationGracePeriod);
            self->finishTermination();
        });
    }
    return TerminationReply::terminateLater;
}

// Shared end of both paths, the meeting reaching idle and the grace period running out. Clearing
// `_terminating` first makes whichever comes second return early, so one request gets at most one
// reply. The reply is true in both cases; a termination is not cancelled from here.
void ClientCore::finishTermination()
{
    _terminating = false;
    _terminationLifetime.end();
    if (_terminationReplyDue && _components.replyToTermination)
        _components.replyToTermination(true);
}

} // namespace clientcore
