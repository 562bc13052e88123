// The menu-bar helper in process, headless, over the embedded simulated service and its default world:
//
// - StartUpToTrayItem: the launch of the application delegate (container, upcoming meetings, menu) until
//   the status bar holds the helper's item with its menu, in a fresh home each run.
// - DayOfRefreshes: signed in as alice, the helper's refresh timer fires every 900 seconds of a day on
//   the test clock (96 refreshes, each answered by the service); reported are the resident memory after
//   the day and its growth over the day.
//
// Goals: start-up under 50 ms in a release build; growth over the day under 1 MiB.
//
// Run: cmake --preset bench && cmake --build --preset bench --target bench_menulet &&
//      build/bench/bench/menulet/bench_menulet

#include "frameworks/basecore/Cluster.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/basecore/ZelkUserToken.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/rest/SimRESTService.h"
#include "menulet/AppDelegate.h"
#include "menulet/Menulet.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/statusbar/StatusBar.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

namespace {

namespace fs = std::filesystem;

// A home of its own, so that no run reads another's settings or sessions.
void freshHome(const std::string& name)
{
    const auto home =
        fs::temp_directory_path() / ("corvana-bench-menulet-" + std::to_string(getpid())) / name;
    fs::remove_all(home);
    for (const char* sub : {".config", ".local/share", ".local/state", ".cache"})
        fs::create_directories(home / sub);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_STATE_HOME", (home / ".local/state").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
}

double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

bool hasTrayItem()
{
    const auto& items = kit::StatusBar::system().items();
    return !items.empty() && items.back()->menu() && items.back()->menu()->numberOfItems() > 0;
}

void StartUpToTrayItem(benchmark::State& state)
{
    freshHome("startup");
    static const auto service = simservice::SimRESTService::installShared();
    for (auto _ : state) {
        auto delegate = std::make_shared<menulet::AppDelegate>([] { return true; }, false);
        delegate->applicationDidFinishLaunching();
        if (!hasTrayItem())
            state.SkipWithError("no tray item after launch");
        state.PauseTiming();
        delegate.reset();
        kit::StatusBar::system().removeAllForTesting();
        state.ResumeTiming();
    }
}
BENCHMARK(StartUpToTrayItem)->Unit(benchmark::kMillisecond)->Iterations(20);

void DayOfRefreshes(benchmark::State& state)
{
    freshHome("day");
    static const auto service = simservice::SimRESTService::installShared();
    for (auto _ : state) {
        foundation::TestClock clock;
        auto delegate = std::make_shared<menulet::AppDelegate>([] { return true; }, false);
        delegate->applicationDidFinishLaunching();
        auto session = std::dynamic_pointer_cast<basecore::UserSession>(
            delegate->container()->resolveRequired<basecore::UserSessionProtocol>());
        auto answer =
            simservice::SimService::shared()->authenticate("alice@corvana.example", "alice-demo-pass");
        const auto* signedIn = std::get_if<simservice::SignedIn>(&answer);
        if (!signedIn || !session) {
            state.SkipWithError("alice cannot sign in to the default world");
            break;
        }
        session->setUserID(signedIn->accountID);
        session->setCluster(basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
        session->setUserToken(std::make_shared<basecore::ZelkUserToken>(signedIn->token, std::nullopt));
        auto upcoming = delegate->container()->resolveRequired<common::UpcomingMeetingManagerProtocol>();
        clock.runUntil([&] { return !upcoming->isUpdating()->value(); }, std::chrono::seconds(30));
        const double before = residentBytes();
        for (int tick = 0; tick < 96; ++tick) {
            clock.advance(std::chrono::seconds(900));
            clock.runUntil([&] { return !upcoming->isUpdating()->value(); }, std::chrono::seconds(30));
        }
        const double after = residentBytes();
        state.counters["meetings"] = static_cast<double>(upcoming->meetings()->value().size());
        state.counters["resident_after_day_MiB"] = after / (1024.0 * 1024.0);
        state.counters["growth_over_day_KiB"] = (after - before) / 1024.0;
        delegate.reset();
        kit::StatusBar::system().removeAllForTesting();
    }
}
BENCHMARK(DayOfRefreshes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
