#pragma once

#include "platform/foundation/EnumTable.h"

namespace simservice {

// Why the service refuses a join or a moderator escalation. The cases and their order are the meeting
// core's join failure reasons, so the core maps them one to one.
enum class JoinRefusal {
    cancelled,             // the client gave the join up (never sent by the service itself)
    passcodeRequired,      // the meeting has a passcode and none was given
    invalidPasscode,       // the passcode given is not the meeting's
    networkError,          // the service could not be reached
    meetingLocked,         // a moderator has locked the meeting
    tooManyParticipants,   // the meeting is at its capacity
    hostAccountDisabled,   // the host's account is disabled
    loginRequiredToStart,  // only signed-in users may join (start) this meeting
    notAuthorizedToStart,  // the signed-in account may not start it
    meetingNotFound,       // no meeting has that ID
    technicalDifficulties, // the service failed
    fraudLock,             // the meeting is locked for suspected fraud
    unexpected,            // anything else
};

// The raw names the world file uses for join faults ("meetingLocked", ...).
inline constexpr foundation::EnumTable<JoinRefusal, 13> kJoinRefusalNames{{{
    {JoinRefusal::cancelled, "cancelled"},
    {JoinRefusal::passcodeRequired, "passcodeRequired"},
    {JoinRefusal::invalidPasscode, "invalidPasscode"},
    {JoinRefusal::networkError, "networkError"},
    {JoinRefusal::meetingLocked, "meetingLocked"},
    {JoinRefusal::tooManyParticipants, "tooManyParticipants"},
    {JoinRefusal::hostAccountDisabled, "hostAccountDisabled"},
    {JoinRefusal::loginRequiredToStart, "loginRequiredToStart"},
    {JoinRefusal::notAuthorizedToStart, "notAuthorizedToStart"},
    {JoinRefusal::meetingNotFound, "meetingNotFound"},
    {JoinRefusal::technicalDifficulties, "technicalDifficulties"},
    {JoinRefusal::fraudLock, "fraudLock"},
    {JoinRefusal::unexpected, "unexpected"},
}}};
inline std::string_view rawValue(JoinRefusal value)
{
    return kJoinRefusalNames.rawValue(value);
}

} // namespace simservice
