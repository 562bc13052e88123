// The Upcoming tab's screen with 500 meetings over three days in a window of the dashboard's size: one
// reload of the table after the manager publishes a changed list (the model's rebuild, the table's new
// row heights and the re-tiling of the rows on screen). Reports the rows on screen and the cells made per
// reload, which stay at zero once the first screenful exists: a reload hands the cells it drops back to
// the reuse queue and takes them out again.

#include "app/calendar/Meeting_List/MeetingListCellView.h"
#include "app/calendar/Meeting_List/MeetingListHeaderView.h"
#include "app/calendar/Meeting_List/MeetingListViewController.h"
#include "app/services/AnalyticsUtil.h"
#include "bench/meetinglist/MeetingListBenchSetup.h"
#include "frameworks/basecore/Container.h"
#include "tests/app/support/JoinFlowFakes.h"

#include "platform/kit/Window.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/tables/TableView.h"

#include <benchmark/benchmark.h>

namespace {

using meetinglistbench::meetings;

constexpr int kMeetings = 500;
// Every 8 minutes from an hour ago, over three days; every seventh without an end.
constexpr meetinglistbench::Spread kSpread{kMeetings, 3600, 500, 7};

struct Screen {
    Screen()
    {
        container->registerService<app::AnalyticsUtilProtocol>(
            [](basecore::Resolver&) { return std::make_shared<apptest::RecordingAnalyticsUtil>(); });
        app::MeetingListViewController::registerStoryboard();
        controller = std::make_shared<app::MeetingListViewController>();
        controller->model = upcomingList.list;
        controller->container = container;
        window = kit::Window::make({{0, 0}, {320, 600}}, kit::WindowStyleMask::titled);
        window->setContentView(controller->view());
        table = controller->tableView.lock();
        // The same cells as the screen's own, counted as they are made.
        table->registerView(std::string(app::MeetingListCellView::identifier), [this] {
            ++cellsMade;
            return app::MeetingListCellView::create(container);
        });
        const auto headerNib = kit::Nib::named(std::string(app::MeetingListHeaderView::NibName));
        table->registerNib(nullptr, std::string(app::MeetingListHeaderView::identifier));
        table->registerView(std::string(app::MeetingListHeaderView::identifier), [this, headerNib] {
            ++cellsMade;
            return headerNib->instantiateFirst<kit::View>(nullptr);
        });
        window->makeKeyAndOrderFront();
        window->layoutIfNeeded();
    }

    int rowsOnScreen() const
    {
        int rows = 0;
        table->enumerateAvailableRowViews([&rows](kit::TableRowView&, int) { ++rows; });
        return rows;
    }

    meetinglistbench::UpcomingList upcomingList;
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<app::MeetingListViewController> controller;
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::TableView> table;
    int cellsMade = 0;
};

void ReloadFiveHundredMeetingsAfterAChange(benchmark::State& state)
{
    Screen screen;
    // Two lists that differ (by a second), so that every publication is a change.
    const auto first = meetings(kSpread, 0);
    const auto second = meetings(kSpread, 1);
    screen.upcomingList.upcoming->setMeetings(first);
    screen.window->layoutIfNeeded();
    if (screen.table->numberOfRows() <= kMeetings || screen.rowsOnScreen() == 0) {
        state.SkipWithError("the list did not show the meetings with their day headers");
        return;
    }
    const int madeForTheFirstScreen = screen.cellsMade;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        screen.upcomingList.upcoming->setMeetings(flip ? second : first);
        screen.window->layoutIfNeeded();
        benchmark::DoNotOptimize(screen.table->numberOfRows());
    }
    const double reloads = static_cast<double>(state.iterations());
    state.counters["rows"] = screen.table->numberOfRows();
    state.counters["rowsOnScreen"] = screen.rowsOnScreen();
    state.counters["cellsFirstScreen"] = madeForTheFirstScreen;
    state.counters["cellsMadePerReload"] =
        reloads > 0 ? (screen.cellsMade - madeForTheFirstScreen) / reloads : 0;
}
BENCHMARK(ReloadFiveHundredMeetingsAfterAChange)->Unit(benchmark::kMicrosecond);

} // namespace
