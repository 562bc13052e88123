#pragma once

// What the meeting-list benchmarks share: the moment they run at, their spread of meetings and the
// Upcoming tab's list model on fakes, with the manager's list they publish through.

#include "app/calendar/Meeting_List/UpcomingMeetingListViewModel.h"
#include "tests/app/support/CalendarServiceFakes.h"

#include "platform/foundation/TestClock.h"

#include <memory>
#include <vector>

namespace meetinglistbench {

inline constexpr double kNow = 1767607200; // Monday 5 January 2026, 10:00 UTC

// `count` meetings, the first `firstBeforeNow` seconds before `kNow` and one every `every` seconds
// after it, each 30 minutes long; every third one from Google, and every `withoutEndEvery`-th (0: none)
// without an end. `shift` moves them all, so that two lists with different shifts differ everywhere.
struct Spread {
    int count = 0;
    double firstBeforeNow = 0;
    double every = 0;
    int withoutEndEvery = 0;
};
std::vector<common::UpcomingMeeting> meetings(const Spread& spread, double shift);

// The Upcoming tab's list model at `kNow` on the test clock, fed by `upcoming`.
struct UpcomingList {
    UpcomingList();

    foundation::TestClock clock;
    std::shared_ptr<calendartest::FakeUpcomingMeetings> upcoming =
        std::make_shared<calendartest::FakeUpcomingMeetings>();
    std::shared_ptr<app::UpcomingMeetingListViewModel> list;
};

} // namespace meetinglistbench
