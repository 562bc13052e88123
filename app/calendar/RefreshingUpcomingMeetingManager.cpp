/*
 * Asks the upcoming-meeting manager for updates on two triggers, a repeating timer and the
 * application becoming active, and hands it one condition that says when to hold them off. The
 * constructor derives that condition, start() registers it and sets up both triggers, and the
 * destructor takes it back. The triggers run from create() on; startUpdates() is a separate call
 * that starts the manager itself.
 */
#include "app/calendar/RefreshingUpcomingMeetingManager.h"

#include "app/services/ApplicationStateProtocol.h"
#include "app/services/WeakTimer.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Timer.h"

namespace app {

std::optional<foundation::TimeInterval>
    RefreshingUpcomingMeetingManager::_testOnlyScheduledUpcomingMeetingTimeInterval;

// start() needs shared_from_this(), which works only once a shared_ptr owns the object, so it
// cannot run in the constructor. None of the four services may be null, as each is dereferenced
// before this returns.
std::shared_ptr<RefreshingUpcomingMeetingManager> RefreshingUpcomingMeetingManager::create(
    std::shared_ptr<ApplicationStateProtocol> applicationState,
    std::shared_ptr<common::UpcomingMeetingManagerProtocol> upcomingMeetingManager,
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
    std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager)
{
    std::shared_ptr<RefreshingUpcomingMeetingManager> manager(
        new RefreshingUpcomingMeetingManager(std::move(applicationState), std::move(upcomingMeetingManager),
                                             std::move(meetingJoinManager), std::move(permissionManager)));
    manager->start();
    return manager;
}

RefreshingUpcomingMeetingManager::RefreshingUpcomingMeetingManager(
    std::shared_ptr<ApplicationStateProtocol> applicationState,
    std::shared_ptr<common::UpcomingMeetingManagerProtocol> upcomingMeetingManager,
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
    std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager)
    : _applicationState(std::move(applicationState))
    , _upcomingMeetingManager(std::move(upcomingMeetingManager))
    , _meetingJoinManager(std::move(meetingJoinManager))
    , _permissionManager(std::move(permissionManager))
{
    if (!_meetingJoinManager || !_meetingJoinManager->meetingState())
        foundation::fatalError(
            "RefreshingUpcomingMeetingManager: the meeting join manager has no meeting state");
    using clientcore::PermissionsGrantStatus;
    // An undecided permission pauses, a refused one does not: idle with the camera refused and the
    // microphone granted gives false, idle with either one undecided gives true.
    _pauseUpdates = talvo::derive(
        _meetingJoinManager->meetingState(), _permissionManager->cameraStatus(),
        _permissionManager->microphoneStatus(),
        [](clientcore::MeetingState state, PermissionsGrantStatus camera, PermissionsGrantStatus microphone) {
            return state != clientcore::MeetingState::idle ||
                   camera == PermissionsGrantStatus::notDetermined ||
                   microphone == PermissionsGrantStatus::notDetermined;
        });
    static const bool reflected =
        foundation::reflectClass("RefreshingUpcomingMeetingManager",
                                 foundation::StoredProperties<RefreshingUpcomingMeetingManager>().add(
                                     "pauseUpdates", &RefreshingUpcomingMeetingManager::_pauseUpdates));
    (void)reflected;
}

void RefreshingUpcomingMeetingManager::start()
{
    // Registered before either trigger exists, so no request from here can reach the manager ahead
    // of the condition.
    _upcomingMeetingManager->addPauseCondition(_pauseUpdates);
    const auto interval = _testOnlyScheduledUpcomingMeetingTimeInterval.value_or(kScheduledUpdateInterval);
    _timer = WeakTimer::scheduledTimer(interval, shared_from_this(),
                                       &RefreshingUpcomingMeetingManager::performScheduledUpdate, true);
    std::weak_ptr<RefreshingUpcomingMeetingManager> weakSelf = weak_from_this();
    auto active = _applicationState->applicationActive();
    // Both captures are weak so that the observer keeps neither this object nor the property it
    // watches alive.
    active->onChange(_lifetime, [weakSelf, weakActive = std::weak_ptr<const talvo::Property<bool>>(active)] {
        auto self = weakSelf.lock();
        auto property = weakActive.lock();
        // The change to inactive arrives here as well and is dropped.
        if (!self || !property || !property->value())
            return;
        LOG_DEBUG("Application is focused. Updating meetings.");
        self->_upcomingMeetingManager->updateMeetings();
    });
}

RefreshingUpcomingMeetingManager::~RefreshingUpcomingMeetingManager()
{
    if (_timer)
        _timer->invalidate();
    // Must be the same shared property that start() added. The manager is shared and may outlive
    // this object, so the condition has to be withdrawn here.
    _upcomingMeetingManager->removePauseCondition(_pauseUpdates);
}

void RefreshingUpcomingMeetingManager::startUpdates()
{
    LOG_INFO("Starting upcoming meeting updates");
    _upcomingMeetingManager->startUpdating();
}

// Does not look at _pauseUpdates itself; the hold is left to the manager.
void RefreshingUpcomingMeetingManager::performScheduledUpdate()
{
    _upcomingMeetingManager->updateMeetings();
}

} // namespace app
