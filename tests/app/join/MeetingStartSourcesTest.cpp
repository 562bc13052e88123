/*
 * Checks the named meeting start sources against their exact texts and against the rule for which
 * of them count as the dashboard's.
 */
#include "app/join/MeetingStartSources.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using app::MeetingStartSources;
using clientcore::MeetingStartSource;

TEST(MeetingStartSources, EachNamedSourceHasItsTextAndOnlyTheDashboardsCountAsDashboardSources)
{
    struct Case {
        // Held by reference, so each accessor has to return an object that outlives the table; a
        // temporary would be gone before the loop reads it.
        const MeetingStartSource& source;
        const char* raw;
        bool dashboard;
    };
    // The kind of meeting does not decide the answer, the place it was started from does: a
    // personal meeting counts from the dashboard and from the touch bar, but not from the menulet.
    // A new source needs a row here with its answer.
    const std::vector<Case> cases = {
        {MeetingStartSources::protocolLaunch(), "protocol_launch", false},
        {MeetingStartSources::meetingID(), "meeting_id", true},
        {MeetingStartSources::personalMeeting(), "personal_meeting", true},
        {MeetingStartSources::recent(), "recent", true},
        {MeetingStartSources::upcomingGoogle(), "upcoming_google", true},
        {MeetingStartSources::upcomingOutlook(), "upcoming_outlook", true},
        {MeetingStartSources::upcomingCorvana(), "upcoming_corvana", true},
        {MeetingStartSources::menuletPersonalMeeting(), "menulet_personal_meeting", false},
        {MeetingStartSources::menuletGoogle(), "menulet_google", false},
        {MeetingStartSources::menuletOutlook(), "menulet_outlook", false},
        {MeetingStartSources::menuletCorvana(), "menulet_corvana", false},
        {MeetingStartSources::menuletRecent(), "menulet_recent", false},
        {MeetingStartSources::touchbarPersonalMeeting(), "touchbar_personal_meeting", true},
        {MeetingStartSources::ostrelUpgrade(), "ostrel_upgrade", false},
        {MeetingStartSources::restartIntoMeetingLaunch(), "restart_into_meeting_launch", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(c.source.rawValue(), c.raw);
        // Compared by text: a source the core makes from the same text is the same source.
        EXPECT_EQ(MeetingStartSources::isDashboardSource(MeetingStartSource(c.raw)), c.dashboard);
    }
    // The comparison is case-sensitive: "meeting_id" counts, this spelling does not.
    EXPECT_FALSE(MeetingStartSources::isDashboardSource(MeetingStartSource("Meeting_ID")));
    EXPECT_FALSE(MeetingStartSources::isDashboardSource(MeetingStartSource("")));
}

} // namespace
