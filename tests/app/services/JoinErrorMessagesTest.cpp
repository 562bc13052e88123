/*
 * Checks the title and detail text shown for each reason why joining a meeting can fail. A single
 * table pairs every reason with its expected message, or with none, and one loop compares it with
 * what the lookup returns. The table's length is tied to the list of reasons at compile time, so a
 * new reason does not build until it has a row here.
 */
#include "app/services/JoinErrorMessages.h"

#include <gtest/gtest.h>

namespace {

using app::ErrorMessage;
using app::JoinErrorMessages;
using Reason = clientcore::MeetingJoinFailureReason;

TEST(JoinErrorMessagesTest, EveryReasonHasItsTitleAndDetailOrNone)
{
    // The first three reasons expect an empty optional, not a message with empty text, so a caller
    // has to test for a value before showing anything. Some titles occur twice, such as "Login
    // required to start", and only the detail tells those reasons apart.
    const std::pair<Reason, std::optional<ErrorMessage>> cases[] = {
        {Reason::cancelled, std::nullopt},
        {Reason::passcodeRequired, std::nullopt},
        {Reason::invalidPasscode, std::nullopt},
        {Reason::networkError,
         ErrorMessage{"Unable to connect to meeting", "Please check your network connection and try again."}},
        {Reason::meetingLocked,
         ErrorMessage{"The meeting is locked",
                      "You cannot join this meeting until the moderator unlocks the meeting."}},
        {Reason::tooManyParticipants,
         ErrorMessage{"Too many participants", "The meeting currently has too many participants. You will be "
                                               "able to join after someone leaves."}},
        {Reason::hostAccountDisabled,
         ErrorMessage{"Host account disabled", "Please contact the meeting host."}},
        {Reason::loginRequiredToStart,
         ErrorMessage{"Login required to start", "You must log in to be able to start this meeting."}},
        {Reason::notAuthorizedToStart,
         ErrorMessage{"Login required to start", "Your account is not authorized to start this meeting."}},
        {Reason::meetingNotFound,
         ErrorMessage{"Meeting not found", "Please check the meeting ID and passcode and try again."}},
        {Reason::technicalDifficulties,
         ErrorMessage{"Unable to join meeting",
                      "We are experiencing technical difficulties. Please try again later."}},
        {Reason::fraudLock,
         ErrorMessage{"Security alert",
                      "This meeting has been locked due to possible fraudulent activity. An email "
                      "has been sent to the meeting organizer to unlock it."}},
        {Reason::unexpected,
         ErrorMessage{"Unable to join meeting", "An unexpected error occurred. Please try again later."}},
    };
    // Only the counts are compared, so each reason has to stand in the table exactly once.
    static_assert(std::size(cases) == clientcore::kMeetingJoinFailureReasons.size(), "one case per reason");
    // The raw value names the failing reason, since one loop covers them all.
    for (const auto& [reason, expected] : cases)
        EXPECT_EQ(JoinErrorMessages::get(reason), expected)
            << clientcore::kMeetingJoinFailureReasons.rawValue(reason);
}

} // namespace
