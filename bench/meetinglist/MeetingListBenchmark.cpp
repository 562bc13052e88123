// The Upcoming tab's list model with 200 meetings over three days: one rebuild of every row (headers,
// texts, colours and countdowns) per new list from the manager, and one minute tick (every row's
// countdown) while nothing started or ended.

#include "bench/meetinglist/MeetingListBenchSetup.h"

#include <benchmark/benchmark.h>

namespace {

using meetinglistbench::meetings;

// Every 20 minutes from two hours ago, over three days.
constexpr meetinglistbench::Spread kSpread{200, 7200, 1200, 0};

void RebuildTwoHundredMeetings(benchmark::State& state)
{
    meetinglistbench::UpcomingList fixture;
    // Two lists that differ (by a second), so that every publication is a change.
    const auto first = meetings(kSpread, 0);
    const auto second = meetings(kSpread, 1);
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
    meetinglistbench::UpcomingList fixture;
    fixture.upcoming->setMeetings(meetings(kSpread, 0));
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
