// What the camera menu costs while it shows live pictures: Corvana on a private desktop of the
// end-to-end tests' kind, on a copy of the default world with four simulated cameras, goes on as a
// guest; the dashboard's device drawer opens by itself (two or more cameras), and the camera dropdown
// is clicked, as a user does, so that the menu shows a live preview of each camera. Measured over
// 30 s with the menu open: CPU in per cent of one core, resident memory at the end and at its peak,
// frames painted per second (the menu's window and the dashboard's, counted through
// CORVANA_FRAMES_FD) and layout passes per second.
//
// Run: cmake --preset bench && cmake --build --preset bench --target bench_camera_menu &&
//      build/bench/bench/devices/bench_camera_menu

#include "tests/e2e/support/Desktop.h"
#include "tests/e2e/support/Program.h"

#include "bench/support/ProgramFigures.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kSettle = std::chrono::seconds(3); // the menu grows and its previews start
constexpr auto kMeasured = std::chrono::seconds(30);

// The default world with two more cameras, so that the menu shows four.
fs::path worldWithFourCameras(const fs::path& folder)
{
    std::ifstream in(CORVANA_DEFAULT_WORLD);
    auto world = nlohmann::json::parse(in, nullptr, false);
    if (world.is_discarded() || !world["devices"]["simulated"].is_array())
        return {};
    auto& devices = world["devices"]["simulated"];
    devices.push_back({{"kind", "camera"},
                       {"id", "sim-camera-bench-2"},
                       {"name", "Simulated Side Camera"},
                       {"builtInType", "usb"},
                       {"pattern", "ball"}});
    devices.push_back({{"kind", "camera"},
                       {"id", "sim-camera-bench-3"},
                       {"name", "Simulated Room Camera"},
                       {"builtInType", "usb"},
                       {"pattern", "smpte"}});
    world["devices"]["realDevices"] = false;
    fs::path path = folder / "world.json";
    std::ofstream(path) << world.dump();
    return path;
}

struct Measure {
    std::string error;
    bench::ProgramCost cost;
};

Measure run()
{
    Measure result;
    e2e::Desktop desktop;
    if (desktop.problem()) {
        result.error = "no desktop: " + *desktop.problem();
        return result;
    }
    const fs::path world = worldWithFourCameras(desktop.folder());
    if (world.empty()) {
        result.error = "the default world could not be read";
        return result;
    }
    bench::PaintCounter counter;
    if (!counter) {
        result.error = "no pipe";
        return result;
    }
    desktop.setEnvironment("CORVANA_FRAMES_FD", counter.writerDescriptor());
    desktop.setEnvironment("CORVANA_WORLD", world.string());
    e2e::Program corvana(desktop);
    const bool started = corvana.start(CORVANA_PROGRAM);
    counter.closeWriter();
    auto fail = [&](const char* why) {
        result.error = why;
        return result;
    };
    if (!started || !corvana.application())
        return fail("Corvana did not start");
    auto guest = corvana.waitFor("push button", "JOIN AS GUEST");
    if (!guest)
        return fail("no sign-in screen");
    corvana.click(guest);
    auto dropdown = corvana.waitFor("combo box", "Camera Dropdown");
    if (!dropdown)
        return fail("the device drawer did not open on the guest's dashboard");
    // The drawer slides in: the dropdown is clicked once it stands still.
    auto place = dropdown.extents();
    e2e::waitUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto now = dropdown.extents();
        const bool still = now.x == place.x && now.y == place.y;
        place = now;
        return still;
    });
    corvana.click(dropdown);
    for (const char* camera :
         {"Simulated Camera", "Simulated Document Camera", "Simulated Side Camera", "Simulated Room Camera"})
        if (!corvana.waitFor("menu item", camera) && !corvana.waitFor("check menu item", camera)) {
            std::fprintf(stderr, "Not in the camera menu: %s\n%s\n", camera, corvana.dump().c_str());
            return fail("the camera menu does not list all four cameras");
        }
    counter.drain(Clock::now() + kSettle);

    const auto cost = bench::measure(corvana.pid(), counter, kMeasured);
    if (!cost)
        return fail("Corvana ended before the measurement was over");
    if (!corvana.application().find("menu item", "Simulated Room Camera"))
        return fail("the camera menu closed during the measurement");
    result.cost = *cost;
    return result;
}

void BM_CameraMenuWithFourLivePreviews(benchmark::State& state)
{
    Measure result;
    for (auto _ : state) {
        result = run();
        if (!result.error.empty()) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(kMeasured).count());
    }
    const auto& cost = result.cost;
    state.counters["cpu_percent"] = cost.cpuPercent;
    state.counters["rss_MiB"] = cost.residentMiB;
    state.counters["peak_MiB"] = cost.peakMiB;
    state.counters["frames_per_s"] =
        double(cost.counts.titledFrames + cost.counts.otherFrames) / cost.seconds;
    state.counters["layout_passes_per_s"] = double(cost.counts.layoutPasses) / cost.seconds;
}

} // namespace

BENCHMARK(BM_CameraMenuWithFourLivePreviews)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
