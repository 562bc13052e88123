/*
 * Builds the input and the subject of the meeting-list benchmarks: a list of meetings computed
 * purely from its arguments, so equal arguments give equal lists, and a list model wired to fakes
 * with its clock set to the same moment the meetings are laid around.
 */
#include "bench/meetinglist/MeetingListBenchSetup.h"

#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/MeetingPanelFakes.h"
#include "tests/app/support/SessionFakes.h"

#include <string>

namespace meetinglistbench {

std::vector<common::UpcomingMeeting> meetings(const Spread& spread, double shift)
{
    std::vector<common::UpcomingMeeting> list;
    // The count must not be negative, since the cast would turn it into a huge size.
    list.reserve(static_cast<std::size_t>(spread.count));
    for (int index = 0; index < spread.count; ++index) {
        common::UpcomingMeeting meeting;
        meeting.title = "Meeting " + std::to_string(index);
        // The ID depends on the index alone, so lists with different shifts hold the same IDs at
        // different times.
        meeting.meetingID = std::to_string(100200300 + index);
        // With firstBeforeNow 3600, every 1800 and shift 0, meeting 0 starts an hour before kNow
        // and meeting 2 exactly at it.
        const double start = kNow - spread.firstBeforeNow + index * spread.every + shift;
        meeting.startDate = foundation::toDuration(start);
        // Testing for 0 first avoids a modulo by zero; with 4, meetings 0, 4 and 8 have no end.
        if (spread.withoutEndEvery == 0 || index % spread.withoutEndEvery != 0)
            meeting.endDate = foundation::toDuration(start + 1800);
        meeting.clusterWebURL = "https://corvana.example";
        if (index % 3 == 0)
            meeting.googleID = "g-" + std::to_string(index);
        list.push_back(std::move(meeting));
    }
    return list;
}

UpcomingList::UpcomingList()
{
    // Set before the model is created, so that it starts out at kNow.
    clock.setWallClock(foundation::toDuration(kNow));
    app::UpcomingMeetingListViewModel::Services services;
    services.base = {std::make_shared<apptest::RecordingZelkJoinManager>(),
                     std::make_shared<apptest::FakeUserSession>(),
                     std::make_shared<apptest::FakeClusterProvider>(
                         basecore::Cluster::fromCluster(basecore::KnownClusterType::production)),
                     std::make_shared<calendartest::FakeFeatures>()};
    services.meetingJoinManager = std::make_shared<apptest::FakeMeetingJoinManager>();
    // The member keeps sharing this object, so lists can still be published through it after
    // services is moved away.
    services.upcomingMeetingManager = upcoming;
    services.meetingListUIManager = std::make_shared<meetingpaneltest::FakeMeetingListUIManager>();
    list = app::UpcomingMeetingListViewModel::create(std::move(services));
}

} // namespace meetinglistbench
