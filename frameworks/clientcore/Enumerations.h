#pragma once

#include "platform/foundation/EnumTable.h"

// The meeting core's enumerations that several of its services share. Callers rely on the cases'
// order, so new cases go at the end.

namespace clientcore {

// Where the join manager is. Every case but `idle` counts as a meeting running; `preparingJoin` and
// `joining` are a join in progress.
enum class MeetingState {
    idle,          // no meeting
    preparingJoin, // a join has been asked for and is being prepared
    joining,       // the service is being asked
    inMeeting,     // in the meeting
    leaving,       // leaving; back to idle once the session is gone
};

// The states' names as the state dump writes them.
inline constexpr foundation::EnumTable<MeetingState, 5> kMeetingStateNames{{{
    {MeetingState::idle, "idle"},
    {MeetingState::preparingJoin, "preparingJoin"},
    {MeetingState::joining, "joining"},
    {MeetingState::inMeeting, "inMeeting"},
    {MeetingState::leaving, "leaving"},
}}};
inline std::string_view caseName(MeetingState state)
{
    return kMeetingStateNames.rawValue(state);
}

// The join mode the app asks for.
enum class ClientJoinMode { undetermined, computer, phone, screenShareOnly, roomSystem };

// Why a join or an escalation failed. The first three show the user no message.
enum class MeetingJoinFailureReason {
    cancelled,
    passcodeRequired,
    invalidPasscode,
    networkError,
    meetingLocked,
    tooManyParticipants,
    hostAccountDisabled,
    loginRequiredToStart,
    notAuthorizedToStart,
    meetingNotFound,
    technicalDifficulties,
    fraudLock,
    unexpected,
};

inline constexpr foundation::EnumTable<MeetingJoinFailureReason, 13> kMeetingJoinFailureReasons{{{
    {MeetingJoinFailureReason::cancelled, "cancelled"},
    {MeetingJoinFailureReason::passcodeRequired, "passcodeRequired"},
    {MeetingJoinFailureReason::invalidPasscode, "invalidPasscode"},
    {MeetingJoinFailureReason::networkError, "networkError"},
    {MeetingJoinFailureReason::meetingLocked, "meetingLocked"},
    {MeetingJoinFailureReason::tooManyParticipants, "tooManyParticipants"},
    {MeetingJoinFailureReason::hostAccountDisabled, "hostAccountDisabled"},
    {MeetingJoinFailureReason::loginRequiredToStart, "loginRequiredToStart"},
    {MeetingJoinFailureReason::notAuthorizedToStart, "notAuthorizedToStart"},
    {MeetingJoinFailureReason::meetingNotFound, "meetingNotFound"},
    {MeetingJoinFailureReason::technicalDifficulties, "technicalDifficulties"},
    {MeetingJoinFailureReason::fraudLock, "fraudLock"},
    {MeetingJoinFailureReason::unexpected, "unexpected"},
}}};
inline std::string_view rawValue(MeetingJoinFailureReason value)
{
    return kMeetingJoinFailureReasons.rawValue(value);
}

// Why the last meeting ended; `notDisconnected` while it goes on.
enum class DisconnectReason {
    notDisconnected,
    disconnected,
    oneParticipantTimeout,
    moderatorEndsMeeting,
    moderatorLeavesMeetingEnds,
    waitingRoomTimeoutModerator,
    waitingRoomTimeoutParticipant,
};

inline constexpr foundation::EnumTable<DisconnectReason, 7> kDisconnectReasons{{{
    {DisconnectReason::notDisconnected, "NotDisconnected"},
    {DisconnectReason::disconnected, "Disconnected"},
    {DisconnectReason::oneParticipantTimeout, "OneParticipantTimeout"},
    {DisconnectReason::moderatorEndsMeeting, "ModeratorEndsMeeting"},
    {DisconnectReason::moderatorLeavesMeetingEnds, "ModeratorLeavesMeetingEnds"},
    {DisconnectReason::waitingRoomTimeoutModerator, "WaitingRoomTimeoutModerator"},
    {DisconnectReason::waitingRoomTimeoutParticipant, "WaitingRoomTimeoutParticipant"},
}}};
inline std::string_view rawValue(DisconnectReason value)
{
    return kDisconnectReasons.rawValue(value);
}

enum class PermissionsGrantStatus { notDetermined, denied, granted };

inline constexpr foundation::EnumTable<PermissionsGrantStatus, 3> kPermissionsGrantStatusNames{{{
    {PermissionsGrantStatus::notDetermined, "notDetermined"},
    {PermissionsGrantStatus::denied, "denied"},
    {PermissionsGrantStatus::granted, "granted"},
}}};
inline std::string_view caseName(PermissionsGrantStatus status)
{
    return kPermissionsGrantStatusNames.rawValue(status);
}

enum class PermissionsDevice { microphone, camera, accessibility, automation };

enum class DeviceType { camera, speaker, microphone };

inline constexpr foundation::EnumTable<DeviceType, 3> kDeviceTypeAnalyticsValues{{{
    {DeviceType::camera, "camera"},
    {DeviceType::speaker, "speaker"},
    {DeviceType::microphone, "microphone"},
}}};

// The call's connection. `idle` before the call and after it; `reconnecting` while a lost call is being
// brought back.
enum class CallStates { idle, connecting, connected, reconnecting, disconnected };

inline constexpr foundation::EnumTable<CallStates, 5> kCallStateNames{{{
    {CallStates::idle, "idle"},
    {CallStates::connecting, "connecting"},
    {CallStates::connected, "connected"},
    {CallStates::reconnecting, "reconnecting"},
    {CallStates::disconnected, "disconnected"},
}}};
inline std::string_view caseName(CallStates state)
{
    return kCallStateNames.rawValue(state);
}

enum class ServerLayout { currentSpeaker, continuousPresence, constantPresence, filmstrip };

inline constexpr foundation::EnumTable<ServerLayout, 4> kServerLayouts{{{
    {ServerLayout::currentSpeaker, "CurrentSpeaker"},
    {ServerLayout::continuousPresence, "ContinuousPresence"},
    {ServerLayout::constantPresence, "ConstantPresence"},
    {ServerLayout::filmstrip, "Filmstrip"},
}}};
inline std::string_view rawValue(ServerLayout value)
{
    return kServerLayouts.rawValue(value);
}

// The after-meeting survey: `none` (nothing to show), `pending` (due, not yet shown), `showing`,
// `answered` (in progress but hidden: the answer is being sent).
enum class FeedbackState { none, pending, showing, answered };

inline constexpr foundation::EnumTable<FeedbackState, 4> kFeedbackStateNames{{{
    {FeedbackState::none, "none"},
    {FeedbackState::pending, "pending"},
    {FeedbackState::showing, "showing"},
    {FeedbackState::answered, "answered"},
}}};
inline std::string_view caseName(FeedbackState state)
{
    return kFeedbackStateNames.rawValue(state);
}

} // namespace clientcore
