/*
 * Translates the app's join request into the meeting core's own and passes it to the shared join
 * manager. Moderator escalation is forwarded unchanged, with its callbacks. Nothing is kept
 * between calls, so the outcome of a join or an escalation reaches the caller only through the
 * callbacks handed on.
 */
#include "app/session/CoreMeetingJoinHandOver.h"

#include "frameworks/clientcore/JoinInformation.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "platform/foundation/Localization.h"

namespace app {

namespace {

// Maps by case rather than by number, because the two enums differ: `useAudioPreference` has no
// counterpart here and shares the result of `computer`.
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
    // A value outside the listed cases also ends up as computer audio.
    return clientcore::ClientJoinMode::computer;
}

} // namespace

CoreMeetingJoinHandOver::CoreMeetingJoinHandOver(
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager)
    : _meetingJoinManager(std::move(meetingJoinManager))
{
}

// Takes the request by value so that its strings can be moved out; `information` must not be read
// again for a field already moved.
void CoreMeetingJoinHandOver::joinMeeting(ZelkJoinInformation information, std::function<void()> onSuccess)
{
    clientcore::JoinInformation join;
    join.meetingTitle = std::move(information.meetingTitle);
    join.meetingID = std::move(information.meetingID);
    join.passcode = std::move(information.passcode);
    // Both a missing and an empty name lead to the localized fallback; the presence test comes
    // first because the second dereferences the optional.
    join.name =
        information.name && !information.name->empty() ? *information.name : foundation::localized("Guest");
    join.cluster = std::move(information.cluster);
    join.clientJoinMode = coreJoinMode(information.joinMode);
    join.source = std::move(information.source);
    join.meetingEnterpriseID = information.meetingEnterpriseID;
    _meetingJoinManager->join(std::move(join), std::move(onSuccess));
}

void CoreMeetingJoinHandOver::escalateToModerator(
    const std::string& passcode, std::function<void()> onSucceed,
    std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)> onFail)
{
    _meetingJoinManager->escalateToModerator(passcode, std::move(onSucceed), std::move(onFail));
}

void CoreMeetingJoinHandOver::escalateToModeratorWithUserToken(
    std::function<void()> onSucceed,
    std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)> onFail)
{
    _meetingJoinManager->escalateToModeratorWithUserToken(std::move(onSucceed), std::move(onFail));
}

} // namespace app
