/*
 * Builds the start sources from a macro that pairs an accessor with its raw text, and tells
 * dashboard sources from the rest by comparing that text. The accessors return references to
 * function-local statics, so callers need not own or copy what they get.
 */
#include "app/join/MeetingStartSources.h"

#include <array>
#include <string_view>

namespace app {

// Each made once, on first use.
#define CORVANA_START_SOURCE(name, raw)                                                                      \
    const clientcore::MeetingStartSource& MeetingStartSources::name()                                        \
    {                                                                                                        \
        static const clientcore::MeetingStartSource source(raw);                                             \
        return source;                                                                                       \
    }

// The raw texts are repeated as literals in `isDashboardSource`. Changing a dashboard source's
// text here alone would make its joins count as started elsewhere, and so eligible for the
// ultimate join screen.
CORVANA_START_SOURCE(protocolLaunch, "protocol_launch")
CORVANA_START_SOURCE(meetingID, "meeting_id")
CORVANA_START_SOURCE(personalMeeting, "personal_meeting")
CORVANA_START_SOURCE(recent, "recent")
CORVANA_START_SOURCE(upcomingGoogle, "upcoming_google")
CORVANA_START_SOURCE(upcomingOutlook, "upcoming_outlook")
CORVANA_START_SOURCE(upcomingCorvana, "upcoming_corvana")
CORVANA_START_SOURCE(menuletPersonalMeeting, "menulet_personal_meeting")
CORVANA_START_SOURCE(menuletGoogle, "menulet_google")
CORVANA_START_SOURCE(menuletOutlook, "menulet_outlook")
CORVANA_START_SOURCE(menuletCorvana, "menulet_corvana")
CORVANA_START_SOURCE(menuletRecent, "menulet_recent")
CORVANA_START_SOURCE(touchbarPersonalMeeting, "touchbar_personal_meeting")
CORVANA_START_SOURCE(ostrelUpgrade, "ostrel_upgrade")
CORVANA_START_SOURCE(restartIntoMeetingLaunch, "restart_into_meeting_launch")

#undef CORVANA_START_SOURCE

bool MeetingStartSources::isDashboardSource(const clientcore::MeetingStartSource& source)
{
    static constexpr std::array<std::string_view, 7> kDashboardSources{
        "personal_meeting", "meeting_id", "upcoming_google",          "upcoming_outlook",
        "upcoming_corvana", "recent",     "touchbar_personal_meeting"};
    // The whole text must be equal: "recent" matches, while "menulet_recent" runs through the list
    // and gives false.
    for (auto raw : kDashboardSources) {
        if (source.rawValue() == raw)
            return true;
    }
    return false;
}

} // namespace app
