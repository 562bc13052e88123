#pragma once

#include "frameworks/clientcore/ApplicationComponents.h"
#include "frameworks/simservice/WorldDevices.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>
#include <vector>

namespace basecore {
class Container;
}

namespace clientcore {

class AVDeviceManager;
class CaptureActivationManager;
class MediaDeviceFeed;
class MeetingJoinManager;
class PermissionManager;
class SimulatedCamera;
class VideoViewManagerWrapper;

// The platform's answer to a termination request.
enum class TerminationReply { terminateCancel, terminateNow, terminateLater };

// The meeting core's client object. Creating it creates the app-scope container and registers the
// core's own app-scope services in it (scope container): `MeetingJoinManagerProtocol`,
// `PermissionManagerProtocol`, `AVDeviceManagerProtocol`, `CaptureActivationManagerProtocol`,
// `DevicePreferenceDelegateProtocol` (the delegate handed in, when there is one),
// `FeedbackManagerProtocol`, `DebugPreferenceManagerProtocol`, `VideoViewManagerWrapperProtocol`,
// and `simservice::SimService` by class for the REST side; from the components, `basecore::Analytics`
// and, when a session persistence is handed in, `basecore::UserDefaultsProtocol` (the standard
// defaults) and `basecore::UserSessionProtocol` over that persistence. With reflection, the
// registrations are listed by the container's `getEntries()`.
//
// It also registers, made on first resolution over the user session and the defaults: the shared
// `foundation::URLSession` (by class), `basecore::ZelkSessionProviderProtocol`,
// `basecore::OutOfMeetingClusterProviderProtocol`, `basecore::AppOwnerManagerProtocol` (over the REST
// app-owner service), the user and app authentication services (by class and by interface), the meeting
// authentication service (by class), `api::BraskTokenRefreshHandler` (by class),
// `api::ScheduledMeetingServiceProtocol` and `api::UserServiceProtocol`. The join uses the user
// session's token when there is one.
class ClientCore final : public std::enable_shared_from_this<ClientCore> {
public:
    static std::shared_ptr<ClientCore> create(ApplicationComponents applicationComponents,
                                              bool withReflection);
    ~ClientCore();
    ClientCore(const ClientCore&) = delete;
    ClientCore& operator=(const ClientCore&) = delete;

    const std::shared_ptr<basecore::Container>& container() const { return _container; }
    const ApplicationComponents& applicationComponents() const { return _components; }
    const std::shared_ptr<simservice::SimService>& service() const { return _service; }
    const std::shared_ptr<MeetingJoinManager>& meetingJoinManager() const { return _joinManager; }

    // Outside a meeting: now. In a meeting (or a join): leaves, answers `terminateLater`, and once the
    // meeting has wound down completes the termination through `replyToTermination(true)`. A meeting
    // that has not wound down after `kTerminationGracePeriod` seconds does not hold the quit: the reply
    // comes then.
    TerminationReply terminateGracefully();
    static constexpr double kTerminationGracePeriod = 5.0;
    // Seconds from the client object's making to the media layer's start where the components give no
    // first frame to wait for.
    static constexpr double kMediaStartDelay = 1.0;
    // The devices of a world without a "devices" section: a camera, a microphone and a speaker.
    static std::vector<simservice::SimulatedDevice> defaultSimulatedDevices();

private:
    ClientCore(ApplicationComponents applicationComponents, bool withReflection);
    void registerServices();
    void finishTermination();

    ApplicationComponents _components;
    bool _withReflection;
    std::shared_ptr<simservice::SimService> _service;
    std::shared_ptr<basecore::Container> _container;
    std::shared_ptr<MeetingJoinManager> _joinManager;
    std::shared_ptr<VideoViewManagerWrapper> _video;
    std::shared_ptr<SimulatedCamera> _camera;
    std::shared_ptr<AVDeviceManager> _devices;
    std::shared_ptr<MediaDeviceFeed> _mediaFeed;
    bool _terminating = false;
    // The answer `terminateLater` was given, so the end of the meeting replies.
    bool _terminationReplyDue = false;
    // Counts terminations begun, so a grace deadline acts only on its own.
    int _terminationAttempt = 0;
    // Holds the watch on the meeting's state while a termination waits for the meeting to end.
    talvo::Lifetime _terminationLifetime;
};

} // namespace clientcore
