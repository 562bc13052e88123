/*
 * Holds the small adapters through which a launch reaches the rest of the app: joining a meeting,
 * joining the user's personal room, reporting analytics and controlling the application. A
 * personal room join waits for the room's meeting ID if needed, builds a request from the
 * signed-in session and gives it to a join manager, a role that `CoreMeetingJoinHandOver` can fill
 * by translating the request for the meeting core. The room adapter is the one that keeps state
 * between calls, namely its pending subscription.
 */
#include "app/session/LaunchHandOvers.h"

#include "app/services/ApplicationStateProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/RoomManager.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/JoinInformation.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/common/CommonUserDefaultsKeys.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UUID.h"
#include "platform/kit/app/Application.h"

namespace app {

namespace {

// The audio preference is not consulted here; a request that leaves the choice to it joins with
// computer audio.
clientcore::ClientJoinMode coreJoinMode(ZelkJoinMode mode)
{
    switch (mode) {
    case ZelkJoinMode::useAudioPreference:
    case ZelkJoinMode::computer:
        return clientcore::ClientJoinMode::computer;
    case ZelkJoinMode::undetermined:
        return clientcore::ClientJoinMode::undetermined;
    case ZelkJoinMode::phone:
        return clientcore::ClientJoinMode::phone;
    case ZelkJoinMode::screenShareOnly:
        return clientcore::ClientJoinMode::screenShareOnly;
    case ZelkJoinMode::roomSystem:
        return clientcore::ClientJoinMode::roomSystem;
    }
    return clientcore::ClientJoinMode::computer;
}

} // namespace

CoreMeetingJoinHandOver::CoreMeetingJoinHandOver(std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager)
    : _meetingJoinManager(std::move(meetingJoinManager))
{
}

void CoreMeetingJoinHandOver::joinMeeting(ZelkJoinInformation information, std::function<void()> onSuccess)
{
    clientcore::JoinInformation join;
    join.meetingTitle = std::move(information.meetingTitle);
    join.meetingID = std::move(information.meetingID);
    join.passcode = std::move(information.passcode);
    // Copies the name if it has text; otherwise the participant appears under the localized guest
    // name.
    join.name = information.name && !information.name->empty() ? *information.name : foundation::localized("Guest");
    join.cluster = std::move(information.cluster);
    join.clientJoinMode = coreJoinMode(information.joinMode);
    join.source = std::move(information.source);
    join.meetingEnterpriseID = information.meetingEnterpriseID;
    _meetingJoinManager->join(std::move(join), std::move(onSuccess));
}

PersonalRoomJoinHandOver::PersonalRoomJoinHandOver(std::shared_ptr<ZelkMeetingJoinManagerProtocol> joinManager,
                                                   std::shared_ptr<basecore::RoomManagerProtocol> roomManager,
                                                   std::shared_ptr<basecore::UserSessionProtocol> userSession)
    : _joinManager(std::move(joinManager))
    , _roomManager(std::move(roomManager))
    , _userSession(std::move(userSession))
{
}

// Joins at once when the meeting ID is known, otherwise on the change that brings it. The object
// must be owned by a `shared_ptr`, or the weak pointer taken for the wait is empty and the join
// never happens.
void PersonalRoomJoinHandOver::joinRoom(ZelkJoinMode joinMode, std::optional<clientcore::MeetingStartSource> source)
{
    if (!_userSession->signedIn()->value())
        return;
    auto meetingID = _roomManager->meetingID();
    // At most one request waits, and the newest wins: if a computer join and then a phone join are
    // asked for before the ID is known, only the phone join follows.
    if (!_waitingSubscription.empty()) {
        meetingID->unsubscribeFromChanges(_waitingSubscription);
        _waitingSubscription.clear();
    }
    if (const auto& known = meetingID->value()) {
        join(*known, joinMode, std::move(source));
        return;
    }
    std::weak_ptr<PersonalRoomJoinHandOver> weakSelf = weak_from_this();
    _waitingSubscription = meetingID->onChange([weakSelf, joinMode, source] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        auto id = self->_roomManager->meetingID();
        // A change that still brings no ID keeps the subscription, and the wait goes on.
        if (!id->value())
            return;
        // Removed before joining, so later changes of the ID do not join a second time.
        id->unsubscribeFromChanges(self->_waitingSubscription);
        self->_waitingSubscription.clear();
        self->join(*id->value(), joinMode, source);
    });
}

// Reads cluster and name when the join happens, not when it was requested, so a delayed join uses
// the session's current values.
void PersonalRoomJoinHandOver::join(const std::string& meetingID, ZelkJoinMode joinMode,
                                    std::optional<clientcore::MeetingStartSource> source)
{
    const auto cluster = _userSession->cluster()->value();
    if (!cluster) {
        LOG_WARNING("The signed-in session names no cluster; the personal room is not joined");
        // The request is dropped, not retried; a waiting subscription has already been removed at
        // this point.
        return;
    }
    ZelkJoinInformation information{
        .meetingTitle = std::nullopt,
        .meetingID = meetingID,
        .passcode = std::nullopt,
        .name = _userSession->fullName()->value(),
        .cluster = *cluster,
        .joinMode = joinMode,
        .source = std::move(source),
        .meetingEnterpriseID = std::nullopt,
    };
    // An empty lambda rather than an empty `std::function`, so the join manager can call it
    // without a check.
    _joinManager->joinMeeting(std::move(information), [] {});
}

AnalyticsUtil::AnalyticsUtil(std::shared_ptr<basecore::Analytics> analytics,
                             std::shared_ptr<basecore::UserDefaultsProtocol> defaults)
    : _analytics(std::move(analytics))
    , _defaults(std::move(defaults))
{
}

void AnalyticsUtil::trackMeetingTimeZero(const std::string& meetingId, const std::string& source)
{
    // A new UUID is drawn on each call, but it is registered only if `hasSuperProperty` answers
    // false.
    const basecore::AnalyticsProperty connection("connection_id", foundation::UUID().uuidString());
    if (!_analytics->hasSuperProperty(connection))
        _analytics->registerSuperProperty(connection);
    // Super properties accompany events tracked after their registration, so this must come before
    // `track` for the event to carry the meeting's values. The video setting is read afresh on
    // each call.
    _analytics->registerSuperProperties({
        basecore::AnalyticsProperty("numeric_meeting_id", meetingId),
        basecore::AnalyticsProperty("meeting_start_source", source),
        basecore::AnalyticsProperty("scale_video_to_fit_view_on",
                                    _defaults->boolForKey(common::CommonUserDefaultsKeys::FitVideoToView)),
    });
    _analytics->track(basecore::NamedAnalyticsEvent("meetingTimeZero"));
}

LaunchApplicationControlAdapter::LaunchApplicationControlAdapter(std::shared_ptr<ApplicationStateProtocol> applicationState)
    : _applicationState(std::move(applicationState))
{
}

void LaunchApplicationControlAdapter::unminimizeApplication()
{
    _applicationState->unminimizeApplication();
}

// Uses the shared kit application; the injected application state plays no part here.
void LaunchApplicationControlAdapter::activateIgnoringOtherApps()
{
    kit::Application::shared().activate(true);
}

} // namespace app
