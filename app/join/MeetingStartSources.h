#pragma once

#include "frameworks/clientcore/MeetingStartSource.h"

namespace app {

// The places a join is started from, each a start source of the meeting core under its raw text, and
// whether a source is one of the dashboard's.
struct MeetingStartSources final {
    MeetingStartSources() = delete;

    static const clientcore::MeetingStartSource& protocolLaunch();
    static const clientcore::MeetingStartSource& meetingID();
    static const clientcore::MeetingStartSource& personalMeeting();
    static const clientcore::MeetingStartSource& recent();
    static const clientcore::MeetingStartSource& upcomingGoogle();
    static const clientcore::MeetingStartSource& upcomingOutlook();
    static const clientcore::MeetingStartSource& upcomingCorvana();
    static const clientcore::MeetingStartSource& menuletPersonalMeeting();
    static const clientcore::MeetingStartSource& menuletGoogle();
    static const clientcore::MeetingStartSource& menuletOutlook();
    static const clientcore::MeetingStartSource& menuletCorvana();
    static const clientcore::MeetingStartSource& menuletRecent();
    static const clientcore::MeetingStartSource& touchbarPersonalMeeting();
    static const clientcore::MeetingStartSource& ostrelUpgrade();
    static const clientcore::MeetingStartSource& restartIntoMeetingLaunch();

    // True exactly for the joins started on the dashboard (the personal-meeting card, the meeting ID
    // form, the upcoming and recent lists) and from the Touch Bar's personal meeting, compared by raw
    // text; false for the menu-bar helper, URLs, restarts, migration and any other text.
    static bool isDashboardSource(const clientcore::MeetingStartSource& source);
};

} // namespace app
