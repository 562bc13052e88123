/*
 * Joins three readiness sources into one flag and turns changes of that flag, or of the receiving
 * state, into started and stopped events, with the flag deciding whether a change in receiving is
 * passed on.
 */
#include "app/notifications/ContentReceiveReadyManager.h"

#include "app/join/JoinDelayManagerProtocol.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/talvo/DerivedProperty.h"

namespace app {

// `_contentReceiveManager` is declared first in the class, so it is already set when
// `_isReceivingContent` is read from it; the parameter has been moved from by then.
ContentReceiveReadyManager::ContentReceiveReadyManager(
    std::shared_ptr<clientcore::CallConnectionManagerProtocol> callConnectionManager,
    std::shared_ptr<JoinDelayManagerProtocol> joinDelayManager,
    std::shared_ptr<clientcore::RosterManagerProtocol> rosterManager,
    std::shared_ptr<clientcore::ContentReceiveManagerProtocol> contentReceiveManager)
    : _contentReceiveManager(std::move(contentReceiveManager))
    , _isReceivingContent(_contentReceiveManager->isReceivingContent())
    , _meetingIsReadyToReceive(talvo::derive(
          callConnectionManager->callState(), joinDelayManager->delayDone(), rosterManager->ready(),
          [](clientcore::CallStates call, bool delayDone, bool rosterReady) {
              return call == clientcore::CallStates::connected && delayDone && rosterReady;
          }))
{
    // Both handlers run on this object's own subscriptions, which end with it.
    _meetingIsReadyToReceive->onChange(_lifetime, [this] {
        // Only a start is told here; an unset state counts as not receiving, so becoming ready
        // without content sends nothing.
        if (_meetingIsReadyToReceive->value() && _isReceivingContent->value().value_or(false))
            _events.startedReceivingSharing.trigger();
    });
    _isReceivingContent->onChange(_lifetime, [this] {
        if (_meetingIsReadyToReceive->value())
            sendReceivingShareNotificationIfAppropriate();
    });
}

void ContentReceiveReadyManager::sendReceivingShareNotificationIfAppropriate()
{
    // Unset counts as false here too, so a change from true to unset is told as a stop.
    if (_contentReceiveManager->isReceivingContent()->value().value_or(false))
        _events.startedReceivingSharing.trigger();
    else
        _events.stoppedReceivingSharing.trigger();
}

} // namespace app
