// The people tab in the default world's 25-participant meeting (400500600), on the simulated service
// and the kit's test clock, in a headless window: how long opening the tab takes (the screen made, its
// rows laid out), how long a switch of the who's-talking filter takes, and how much main-thread time
// each simulated second costs while a different participant starts speaking every 200 ms.
//
// Run: cmake --preset bench && cmake --build --preset bench --target bench_people_tab &&
//      build/bench/bench/peopletab/bench_people_tab

#include "tests/app/support/InMeetingFakes.h"
#include "tests/app/support/SessionFakes.h"

#include "app/chat/ChatRegistrations.h"
#include "app/inmeeting/InMeetingRegistrations.h"
#include "app/services/PasteboardProtocol.h"
#include "app/sidepanel/Panel/SidePanelRegistrations.h"
#include "app/sidepanel/People/RosterPanelViewController.h"
#include "app/sidepanel/Roster/RosterPanelViewModel.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/ClientCore.h"
#include "frameworks/clientcore/MeetingJoinManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/WorldLoader.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// A write reports success but keeps nothing, and a read gives nullopt, so the benchmark neither
// reads nor changes a real clipboard.
class NoPasteboard final : public app::PasteboardProtocol {
public:
    std::int64_t clearContents() override { return 0; }
    bool writeObjects(const std::vector<foundation::PasteboardObject>&) override { return true; }
    std::optional<std::vector<std::shared_ptr<foundation::PasteboardItem>>> pasteboardItems() const override
    {
        return std::nullopt;
    }
};

// Fills the meeting's container with the app's in-meeting, chat and side-panel services, and with
// fakes for the dialogs and the primary controls. The fakes are members, so they live at least as
// long as the delegate.
class Delegate final : public clientcore::MeetingContainerDelegate {
public:
    void configureMeetingContainer(const std::shared_ptr<basecore::Container>& container) override
    {
        app::registerInMeetingServices(*container);
        inmeetingtest::FakeDialogManagers::registerIn(*container, managers);
        // The shared pointer is copied into the factory, so resolving gives the same controls each
        // time and does not depend on this delegate still being alive.
        container->registerService<app::PrimaryControlUIManagerProtocol>(
            [controls = controls](basecore::Resolver&) { return controls; });
        app::registerChatMeetingServices(*container);
        app::registerSidePanelMeetingServices(*container);
    }
    std::shared_ptr<inmeetingtest::FakeDialogManagers> managers =
        std::make_shared<inmeetingtest::FakeDialogManagers>();
    std::shared_ptr<inmeetingtest::FakePrimaryControls> controls =
        std::make_shared<inmeetingtest::FakePrimaryControls>();
};

// The large meeting joined, its participants in.
struct Meeting {
    // The order matters: services and interface files are registered and the delegate is set
    // before join(), and the container is read only after the clock has run past the answer. The
    // body runs after the member initialisers, so the clock, the delegate and the window already
    // exist here.
    Meeting()
    {
        auto world = simservice::WorldLoader::loadFromFile(*simservice::WorldLoader::defaultWorldPath(),
                                                           foundation::wallClockNow());
        service = simservice::SimService::create(std::move(*world.world));
        clientcore::ApplicationComponents components;
        components.service = service;
        components.replyToTermination = [](bool) {};
        core = clientcore::ClientCore::create(std::move(components), true);
        core->container()->registerService<basecore::UserSessionProtocol>(
            [session = std::make_shared<apptest::FakeUserSession>()](basecore::Resolver&) {
                return session;
            });
        core->container()->registerService<basecore::UserDefaultsProtocol>(
            [](basecore::Resolver&) -> std::shared_ptr<basecore::UserDefaultsProtocol> {
                return basecore::DefaultsStore::forSuite("com.corvananet.SidePanelBenchmark");
            });
        core->container()->registerService<app::PasteboardProtocol>(
            [board = std::make_shared<NoPasteboard>()](basecore::Resolver&) { return board; });
        app::registerInMeetingInterfaceFiles();
        app::registerSidePanelInterfaceFiles();
        app::registerChatInterfaceFiles();
        core->meetingJoinManager()->setMeetingContainerDelegate(delegate);
        clientcore::JoinInformation info;
        info.meetingID = "400500600";
        info.name = "Bea Bench";
        info.clientJoinMode = clientcore::ClientJoinMode::computer;
        info.source = clientcore::MeetingStartSource::meetingID();
        core->meetingJoinManager()->join(std::move(info), [] {});
        // The delay is in seconds and the clock steps in milliseconds. The cast drops any
        // fraction, so the added millisecond takes the clock past the delay: 0.25 s gives 251.
        clock.advance(static_cast<int>(service->answerDelay() * 1000) + 1);
        // Five more simulated seconds, so that work the answer sets off on the clock runs here and
        // not in a timed loop.
        clock.advance(5000);
        container = core->meetingJoinManager()->currentMeetingContainer();
    }

    // Makes a new controller per call and puts its view in the one shared window, in place of the
    // view before it. The container is set before the view is asked for, and the layout is forced
    // at once so that its cost falls within this call.
    std::shared_ptr<app::RosterPanelViewController> open()
    {
        auto panel = std::make_shared<app::RosterPanelViewController>();
        panel->setContainer(container);
        window->setContentView(panel->view());
        window->contentView()->layoutSubtreeIfNeeded();
        return panel;
    }

    // Declared first, so it is built before the service and the core and destroyed after them.
    foundation::TestClock clock;
    std::shared_ptr<simservice::SimService> service;
    std::shared_ptr<clientcore::ClientCore> core;
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    std::shared_ptr<basecore::Container> container;
    std::shared_ptr<kit::Window> window =
        kit::Window::make({{0, 0}, {320, 720}}, kit::WindowStyleMask::titled);
};

// The meeting is joined once, outside the timed loop. The panel pointer goes out of scope at the
// end of each pass, so letting go of the controller is part of the measured time.
void BM_OpenPeopleTab(benchmark::State& state)
{
    Meeting meeting;
    for (auto _ : state) {
        auto panel = meeting.open();
        benchmark::DoNotOptimize(panel->tableView()->numberOfRows());
    }
}
BENCHMARK(BM_OpenPeopleTab)->Unit(benchmark::kMillisecond);

// The flag flips before the call, so no two passes in a row ask for the same filter. The reported
// time is a mean over both directions, layout included.
void BM_SwitchFilter(benchmark::State& state)
{
    Meeting meeting;
    auto panel = meeting.open();
    bool speakingOnly = false;
    for (auto _ : state) {
        speakingOnly = !speakingOnly;
        if (speakingOnly)
            panel->showSpeakingOnly();
        else
            panel->showEveryone();
        meeting.window->contentView()->layoutSubtreeIfNeeded();
    }
}
BENCHMARK(BM_SwitchFilter)->Unit(benchmark::kMicrosecond);

// Main-thread time per simulated second: five speaker changes, the clock's timers and the layout.
void BM_SpeakersChangingPerSecond(benchmark::State& state)
{
    Meeting meeting;
    auto panel = meeting.open();
    auto roster = meeting.container->resolveRequired<clientcore::RosterManagerProtocol>();
    // A copy taken once, so the index below stays valid whatever the roster does later. It must
    // not be empty, as its size is the divisor.
    const auto participants = roster->participants()->value();
    std::size_t next = 0;
    std::shared_ptr<clientcore::Participant> talking;
    for (auto _ : state) {
        // Five changes of 200 ms make one simulated second per pass, so the time per iteration
        // reads directly as the cost of that second.
        for (int change = 0; change < 5; ++change) {
            // The pointer outlives the pass: the last speaker of one pass is silenced at the start
            // of the next.
            if (talking)
                talking->setTalkDetected(false);
            // The index runs on across passes and wraps: with 25 participants, five passes go
            // round once and the 26th change is back at index 0.
            talking = participants[next++ % participants.size()];
            talking->setTalkDetected(true);
            meeting.clock.advance(200);
        }
        meeting.window->contentView()->layoutSubtreeIfNeeded();
    }
    state.counters["rows"] = panel->tableView()->numberOfRows();
}
BENCHMARK(BM_SpeakersChangingPerSecond)->Unit(benchmark::kMillisecond);

} // namespace
