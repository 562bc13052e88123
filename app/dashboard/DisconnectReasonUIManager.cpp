/*
 * Keeps the reason the last meeting ended and derives from it whether to show it. `create` builds
 * the manager and then watches the meeting state; on each change `subscribeToDisconnectReason`
 * checks for a running meeting and hooks onto its live disconnect reason. Changes there are copied
 * into one stored property, which feeds the show flag and which `dismiss` clears.
 */
#include "app/dashboard/DisconnectReasonUIManager.h"

#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/LiveMeetingStateManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"

namespace app {

using clientcore::DisconnectReason;
using clientcore::MeetingState;

std::string disconnectReasonMessage(const std::optional<DisconnectReason>& reason)
{
    if (!reason)
        return {};
    switch (*reason) {
    case DisconnectReason::notDisconnected:
        return {};
    case DisconnectReason::disconnected:
        return foundation::localized("The moderator has dropped you");
    case DisconnectReason::moderatorEndsMeeting:
    case DisconnectReason::moderatorLeavesMeetingEnds:
        return foundation::localized("The moderator has ended the meeting");
    case DisconnectReason::oneParticipantTimeout:
    case DisconnectReason::waitingRoomTimeoutModerator:
    case DisconnectReason::waitingRoomTimeoutParticipant:
        return foundation::localized("The meeting ended because it's been inactive");
    }
    // Reached only by a value that no case above names; it gives the same empty text as no reason.
    return {};
}

std::shared_ptr<DisconnectReasonUIManager>
DisconnectReasonUIManager::create(std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager)
{
    // Subscribing waits until the shared pointer exists, since `subscribeToDisconnectReason` calls
    // `weak_from_this`, which yields an empty pointer inside the constructor.
    auto manager = std::make_shared<DisconnectReasonUIManager>(Token{}, std::move(meetingJoinManager));
    std::weak_ptr<DisconnectReasonUIManager> weak = manager;
    manager->_meetingJoinManager->meetingState()->onChange(manager->_lifetime, [weak] {
        if (auto self = weak.lock())
            self->subscribeToDisconnectReason();
    });
    // Covers a manager created while a meeting is already running, when there is no change into
    // `inMeeting` left to wait for.
    manager->subscribeToDisconnectReason();
    return manager;
}

DisconnectReasonUIManager::DisconnectReasonUIManager(
    Token, std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager)
    : _meetingJoinManager(std::move(meetingJoinManager))
    , _lastMeetingDisconnectReason(
          std::make_shared<talvo::StoredProperty<std::optional<DisconnectReason>>>(std::nullopt))
{
    // Both inputs matter: with `disconnected` stored while the state is still `inMeeting` the flag
    // is false, and it turns true once the state reaches `idle`. Leaving `idle` again lowers it
    // even though the reason is still stored.
    _showDisconnectReason = talvo::DerivedProperty<bool>::create(
        _lastMeetingDisconnectReason, _meetingJoinManager->meetingState(),
        [](const std::optional<DisconnectReason>& reason, MeetingState state) {
            return reason.has_value() && *reason != DisconnectReason::notDisconnected &&
                   state == MeetingState::idle;
        });
    static const bool reflected = foundation::reflectClass(
        "DisconnectReasonUIManager",
        foundation::StoredProperties<DisconnectReasonUIManager>()
            .add("lastMeetingDisconnectReason", &DisconnectReasonUIManager::_lastMeetingDisconnectReason)
            .add("showDisconnectReason", &DisconnectReasonUIManager::_showDisconnectReason));
    (void)reflected;
}

void DisconnectReasonUIManager::dismiss()
{
    _lastMeetingDisconnectReason->setValue(std::nullopt);
}

void DisconnectReasonUIManager::subscribeToDisconnectReason()
{
    // The state callback also runs when a meeting is left, and that call ends here.
    if (_meetingJoinManager->meetingState()->value() != MeetingState::inMeeting)
        return;
    auto session = _meetingJoinManager->currentMeetingSession()->value();
    if (!session)
        return;
    auto container = session->container();
    if (!container)
        return;
    auto live = container->resolveRequired<clientcore::LiveMeetingStateManagerProtocol>();
    std::weak_ptr<DisconnectReasonUIManager> weakSelf = weak_from_this();
    std::weak_ptr<clientcore::LiveMeetingStateManagerProtocol> weakLive = live;
    // Holds the live state weakly so that this callback, whose subscription is tied to the
    // manager's lifetime, does not keep a finished meeting's object alive. Only changes are
    // copied, so entering a meeting does not by itself overwrite the stored reason.
    live->disconnectReason()->onChange(_lifetime, [weakSelf, weakLive] {
        auto self = weakSelf.lock();
        auto live = weakLive.lock();
        if (self && live)
            self->_lastMeetingDisconnectReason->setValue(live->disconnectReason()->value());
    });
}

} // namespace app
