/*
 * Turns a join failure reason into the alert's localised title and detail through a single switch,
 * or into nullopt when there is no text to show. Callers must test the result before reading it.
 * Nothing is cached here: both texts are looked up on each call.
 */
#include "app/services/JoinErrorMessages.h"

#include "platform/foundation/Localization.h"

namespace app {

std::optional<ErrorMessage> JoinErrorMessages::get(clientcore::MeetingJoinFailureReason reason)
{
    using Reason = clientcore::MeetingJoinFailureReason;
    auto message = [](const char* title, const char* detail) {
        return std::optional<ErrorMessage>(
            ErrorMessage{foundation::localized(title), foundation::localized(detail)});
    };
    switch (reason) {
    case Reason::cancelled:
    case Reason::passcodeRequired:
    case Reason::invalidPasscode:
        return std::nullopt;
    case Reason::networkError:
        return message("Unable to connect to meeting", "Please check your network connection and try again.");
    case Reason::meetingLocked:
        return message("The meeting is locked",
                       "You cannot join this meeting until the moderator unlocks the meeting.");
    case Reason::tooManyParticipants:
        return message("Too many participants",
                       "The meeting currently has too many participants. You will be "
                       "able to join after someone leaves.");
    case Reason::hostAccountDisabled:
        return message("Host account disabled", "Please contact the meeting host.");
    case Reason::loginRequiredToStart:
        return message("Login required to start", "You must log in to be able to start this meeting.");
    // Shares its title with loginRequiredToStart, so only the detail tells an account without the
    // right to start from a user who has not logged in.
    case Reason::notAuthorizedToStart:
        return message("Login required to start", "Your account is not authorized to start this meeting.");
    case Reason::meetingNotFound:
        return message("Meeting not found", "Please check the meeting ID and passcode and try again.");
    case Reason::technicalDifficulties:
        return message("Unable to join meeting",
                       "We are experiencing technical difficulties. Please try again later.");
    case Reason::fraudLock:
        return message("Security alert",
                       "This meeting has been locked due to possible fraudulent activity. An "
                       "email has been sent to the meeting organizer to unlock it.");
    case Reason::unexpected:
        return message("Unable to join meeting", "An unexpected error occurred. Please try again later.");
    }
    // Reached only by a value that matches no case. The switch has no default label, so compilers
    // that check enum switches can report a reason added without a text; until it gets one, that
    // reason yields nullopt here.
    return std::nullopt;
}

} // namespace app
