/*
 * Turns four changing inputs (call state, join delay, roster and received content) into the two
 * events of ContentReceiveReadyEvents. The constructor folds the inputs into two derived flags,
 * one for readiness and one for receiving, and start() listens to both. A change of either flag
 * looks at the other before an event goes out, so the events depend on the pair and not on which
 * input moved first.
 */
#include "app/share/ContentReceiveReadyManager.h"

#include "app/join/JoinDelayManagerProtocol.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

std::shared_ptr<ContentReceiveReadyManager> ContentReceiveReadyManager::create(
    std::shared_ptr<clientcore::CallConnectionManagerProtocol> callConnectionManager,
    std::shared_ptr<JoinDelayManagerProtocol> joinDelayManager,
    std::shared_ptr<clientcore::RosterManagerProtocol> rosterManager,
    std::shared_ptr<clientcore::ContentReceiveManagerProtocol> contentReceiveManager)
{
    auto manager = std::make_shared<ContentReceiveReadyManager>(
        std::move(callConnectionManager), std::move(joinDelayManager), std::move(rosterManager),
        std::move(contentReceiveManager));
    // Listening starts here and not in the constructor, because weak_from_this() yields an empty
    // pointer until a shared_ptr owns the object, and the handlers would then do nothing.
    manager->start();
    return manager;
}

ContentReceiveReadyManager::ContentReceiveReadyManager(
    std::shared_ptr<clientcore::CallConnectionManagerProtocol> callConnectionManager,
    std::shared_ptr<JoinDelayManagerProtocol> joinDelayManager,
    std::shared_ptr<clientcore::RosterManagerProtocol> rosterManager,
    std::shared_ptr<clientcore::ContentReceiveManagerProtocol> contentReceiveManager)
    : _callConnectionManager(std::move(callConnectionManager))
    , _joinDelayManager(std::move(joinDelayManager))
    , _rosterManager(std::move(rosterManager))
    , _contentReceiveManager(std::move(contentReceiveManager))
    , _isReceivingContent(
          talvo::derive(_contentReceiveManager->isReceivingContent(),
                        [](const std::optional<bool>& receiving) { return receiving.value_or(false); }))
    , _meetingIsReadyToReceive(talvo::derive(
          _callConnectionManager->callState(), _joinDelayManager->delayDone(), _rosterManager->ready(),
          [](clientcore::CallStates call, bool delayDone, bool rosterReady) {
              // All three must hold at once: a connected call with the delay done but the roster
              // not yet ready still gives false, and losing any one of them later turns it false
              // again.
              return call == clientcore::CallStates::connected && delayDone && rosterReady;
          }))
{
    // A function-local static is initialised once, so the class is registered by the first
    // instance and later ones skip it.
    static const bool reflected = foundation::reflectClass(
        "ContentReceiveReadyManager",
        foundation::StoredProperties<ContentReceiveReadyManager>()
            .add("isReceivingContent", &ContentReceiveReadyManager::_isReceivingContent)
            .add("meetingIsReadyToReceive", &ContentReceiveReadyManager::_meetingIsReadyToReceive));
    (void)reflected;
}

void ContentReceiveReadyManager::start()
{
    std::weak_ptr<ContentReceiveReadyManager> weakSelf = weak_from_this();
    // Handles readiness arriving after the content. Losing readiness sends nothing, not even a
    // stop, so a listener can get two starts in a row when readiness returns during the same
    // share.
    _meetingIsReadyToReceive->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->_meetingIsReadyToReceive->value() && self->_isReceivingContent->value())
            self->_events.startedReceivingSharing.trigger();
    });
    // Handles content changing while the meeting is ready. A change at any other time is dropped
    // here; if content is still being received once the meeting is ready, the handler above tells
    // it.
    _isReceivingContent->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->_meetingIsReadyToReceive->value())
            self->sendReceivingShareNotificationIfAppropriate();
    });
}

bool ContentReceiveReadyManager::receiving() const
{
    return _contentReceiveManager->isReceivingContent()->value().value_or(false);
}

void ContentReceiveReadyManager::sendReceivingShareNotificationIfAppropriate()
{
    // An unknown receiving state (an empty optional) counts as not receiving and is told as
    // stopped.
    if (receiving())
        _events.startedReceivingSharing.trigger();
    else
        _events.stoppedReceivingSharing.trigger();
}

} // namespace app
