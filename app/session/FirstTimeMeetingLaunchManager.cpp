/*
 * Tracks a limited wait for the first meeting after an install. `waitForFirstTimeMeetingLaunch`
 * raises the flag and starts a timer; either a meeting state other than idle or the timer ends the
 * wait, and both go through `stopWaiting`. Only the timer path also triggers the timeout event.
 */
#include "app/session/FirstTimeMeetingLaunchManager.h"

#include "frameworks/basecore/CancellableTimer.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace app {

std::shared_ptr<FirstTimeMeetingLaunchManager> FirstTimeMeetingLaunchManager::create(
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager)
{
    foundation::precondition(meetingJoinManager != nullptr,
                             "FirstTimeMeetingLaunchManager needs the meeting core");
    auto manager = std::shared_ptr<FirstTimeMeetingLaunchManager>(
        new FirstTimeMeetingLaunchManager(std::move(meetingJoinManager)));
    // Subscribing happens here and not in the constructor, because a weak pointer to the manager
    // exists only once a `shared_ptr` owns it.
    std::weak_ptr<FirstTimeMeetingLaunchManager> weakSelf = manager;
    manager->_meetingJoinManager->meetingState()->onChange(manager->_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        // May run when no wait is on; `stopWaiting` then finds no timer and sets the flag to false
        // again.
        if (self && self->_meetingJoinManager->meetingState()->value() != clientcore::MeetingState::idle)
            self->stopWaiting();
    });
    return manager;
}

FirstTimeMeetingLaunchManager::FirstTimeMeetingLaunchManager(
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager)
    : _meetingJoinManager(std::move(meetingJoinManager))
    , _waiting(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    static const bool reflected = foundation::reflectClass(
        "FirstTimeMeetingLaunchManager", foundation::StoredProperties<FirstTimeMeetingLaunchManager>().add(
                                             "waiting", &FirstTimeMeetingLaunchManager::_waiting));
    (void)reflected;
}

// Ends a wait still running, so that its timer does not outlive the manager.
FirstTimeMeetingLaunchManager::~FirstTimeMeetingLaunchManager()
{
    if (_waitingTimer)
        _waitingTimer->cancel();
}

std::shared_ptr<const talvo::Property<bool>>
FirstTimeMeetingLaunchManager::waitingForFirstTimeMeetingLaunch() const
{
    return _waiting;
}

void FirstTimeMeetingLaunchManager::waitForFirstTimeMeetingLaunch()
{
    _waiting->setValue(true);
    startWaitingTimeout();
}

void FirstTimeMeetingLaunchManager::startWaitingTimeout()
{
    // A repeated call starts the full period again: with calls at 0 ms and 3000 ms, the timeout
    // comes at 8000 ms and not at 5000 ms.
    if (_waitingTimer)
        _waitingTimer->cancel();
    // The manager holds the timer and the timer holds this callback, so a strong pointer would tie
    // them together until the timer is released.
    std::weak_ptr<FirstTimeMeetingLaunchManager> weakSelf = weak_from_this();
    _waitingTimer = basecore::CancellableTimer::runAfterMS(
        waitingTimeoutMS, foundation::DispatchQueue::main(), [weakSelf] {
            auto self = weakSelf.lock();
            if (!self)
                return;
            LOG_WARNING("Timed out while waiting for first time meeting launch");
            // The wait ends before the event goes out, so subscribers already read the flag as
            // false and may start a new wait without it being cleared afterwards. `self` keeps the
            // manager alive while they run.
            self->stopWaiting();
            self->_events.firstTimeMeetingLaunchTimedOut.trigger();
        });
}

// Can be called repeatedly; the timer is dropped so that a later call does not cancel it again.
void FirstTimeMeetingLaunchManager::stopWaiting()
{
    if (_waitingTimer)
        _waitingTimer->cancel();
    _waitingTimer.reset();
    _waiting->setValue(false);
}

} // namespace app
