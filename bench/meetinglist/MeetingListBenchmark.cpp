// The Upcoming tab's list model with 200 meetings over three days: one rebuild of every row (headers,
// texts, colours and countdowns) per new list from the manager, and one minute tick (every row's
// countdown) while nothing started or ended.

#include "app/calendar/Meeting_List/UpcomingMeetingListViewModel.h"
#include "tests/app/support/CalendarServiceFakes.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/MeetingPanelFakes.h"
#include "tests/app/support/SessionFakes.h"

#include "platform/foundation/TestClock.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kNow = 1767607200; // Monday 5 January 2026, 10:00 UTC

std::vector<common::UpcomingMeeting> meetings(int count, double shift)
{
    std::vector<common::UpcomingMeeting> list;
    for (int index = 0; index < count; ++index) {
        common::UpcomingMeeting meeting;
        meeting.title = "Meeting " + std::to_string(index);
        meeting.meetingID = std::to_string(100200300 + index);
        // Every 20 minutes from two hours ago, over three days; every third one from Google.
        const double start = kNow - 7200 + index * 1200 + shift;
        meeting.startDate = foundation::toDuration(start);
        meeting.endDate = foundation::toDuration(start + 1800);
        meeting.clusterWebURL = "https://corvana.example";
        if (index % 3 == 0)
            meeting.googleID = "g-" + std::to_string(index);
        list.push_back(std::move(meeting));
    }
    return list;
}

struct Fixture {
    Fixture()
    {
        clock.setWallClock(foundation::toDuration(kNow));
        app::UpcomingMeetingListViewModel::Services services;
        services.base = {std::make_shared<apptest::RecordingZelkJoinManager>(),
                         std::make_shared<apptest::FakeUserSession>(),
                         std::make_shared<apptest::FakeClusterProvider>(
                             basecore::Cluster::fromCluster(basecore::KnownClusterType::production)),
                         std::make_shared<calendartest::FakeFeatures>()};
        services.meetingJoinManager = std::make_shared<apptest::FakeMeetingJoinManager>();
        services.upcomingMeetingManager = upcoming;
        services.meetingListUIManager = std::make_shared<meetingpaneltest::FakeMeetingListUIManager>();
        list = app::UpcomingMeetingListViewModel::create(std::move(services));
    }
    foundation::TestClock clock;
    std::shared_ptr<calendartest::FakeUpcomingMeetings> upcoming =
        std::make_shared<calendartest::FakeUpcomingMeetings>();
    std::shared_ptr<app::UpcomingMeetingListViewModel> list;
};

void RebuildTwoHundredMeetings(benchmark::State& state)
{
    Fixture fixture;
    // Two lists that differ (by a second), so that every publication is a change.
    const auto first = meetings(200, 0);
    const auto second = meetings(200, 1);
    bool flip = false;
    for (auto _ : state) {
        fixture.upcoming->setMeetings(flip ? first : second);
        flip = !flip;
        benchmark::DoNotOptimize(fixture.list->meetings()->value().size());
    }
    state.counters["rows"] = static_cast<double>(fixture.list->meetings()->value().size());
}
BENCHMARK(RebuildTwoHundredMeetings)->Unit(benchmark::kMicrosecond);

void CountdownTickTwoHundredMeetings(benchmark::State& state)
{
    Fixture fixture;
    fixture.upcoming->setMeetings(meetings(200, 0));
    const auto rows = fixture.list->meetings()->value();
    for (auto _ : state) {
        fixture.list->updateCountdowns();
        benchmark::DoNotOptimize(rows.size());
    }
    if (fixture.list->meetings()->value() != rows)
        state.SkipWithError("a tick without a start or an end remade the rows");
}
BENCHMARK(CountdownTickTwoHundredMeetings)->Unit(benchmark::kMicrosecond);

} // namespace
