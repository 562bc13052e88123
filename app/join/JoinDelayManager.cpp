/*
 * Keeps most of a meeting's media off until a timer fires or the delay is skipped. Both paths set
 * `_delayDone`, and the allowed streams are derived from that one flag, so the property registered
 * in the constructor follows it without further calls. The destructor takes the registration back.
 */
#include "app/join/JoinDelayManager.h"

#include "frameworks/basecore/CancellableTimer.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Time.h"

namespace app {

JoinDelayManager::JoinDelayManager(
    std::shared_ptr<clientcore::MeetingSessionProtocol> meetingSession,
    std::shared_ptr<clientcore::StreamEnablementManagerProtocol> streamEnablementManager)
    : _meetingSession(meetingSession)
    , _streamEnablementManager(std::move(streamEnablementManager))
    , _delayDone(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    // Tests the parameter, since the weak member can't be compared with null.
    if (!meetingSession || !_streamEnablementManager)
        foundation::fatalError("The join delay needs its meeting session and the stream gate");
    // Compared by object, as shared pointers are: every recalculation is a new value for the gate.
    _mediaStreamsEnabled =
        talvo::DerivedProperty<std::shared_ptr<const clientcore::MediaStreamsEnabled>>::create(
            _delayDone, [](bool done) {
                // While `done` is false the arguments are false, false, false, true; afterwards
                // all four are true.
                return clientcore::MediaStreamsEnabled::initWithSendAudio(done, done, done, true);
            });
    _streamEnablementManager->registerMediaStreamsEnabled(_mediaStreamsEnabled);
    static const bool reflected = foundation::reflectClass(
        "JoinDelayManager",
        foundation::StoredProperties<JoinDelayManager>().add("delayDone", &JoinDelayManager::_delayDone));
    (void)reflected;
}

JoinDelayManager::~JoinDelayManager()
{
    // Passes the very object that was registered, so `_mediaStreamsEnabled` should not be replaced
    // in between.
    _streamEnablementManager->unregisterMediaStreamsEnabled(_mediaStreamsEnabled);
}

std::shared_ptr<const talvo::Property<bool>> JoinDelayManager::delayDone() const
{
    return _delayDone;
}

void JoinDelayManager::startDelayTimer()
{
    if (_timer)
        _timer->cancel();
    LOG_DEBUG("Starting delay time");
    // A session already gone is a meeting already over: the plain delay then.
    const auto now = foundation::wallClockNow();
    // With the session gone, `now` minus itself is 0, so the wait is 4.0 - 0 = 4.0 seconds.
    auto session = _meetingSession.lock();
    const double sinceNow = foundation::toTimeInterval((session ? session->timestamp() : now) - now);
    const double wait = guranteeDelayTime - sinceNow;
    // Needs a manager owned by a shared pointer; otherwise this is empty and the timer never sets
    // the flag.
    std::weak_ptr<JoinDelayManager> weakSelf = weak_from_this();
    _timer = basecore::CancellableTimer::runAfter(wait, foundation::DispatchQueue::main(), [weakSelf] {
        if (auto self = weakSelf.lock())
            self->_delayDone->setValue(true);
        LOG_INFO("Join delay done");
    });
}

void JoinDelayManager::skipJoinDelay()
{
    if (_timer)
        _timer->cancel();
    // Takes effect even if no timer was ever started.
    _delayDone->setValue(true);
    LOG_INFO("Join delay skipped");
}

} // namespace app
