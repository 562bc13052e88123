// Runs a capture stream of a whole 1920 × 1080 screen at 15 frames a second for CAPTURE_BENCH_SECONDS
// (10 by default) of real time, on a virtual X server the benchmark starts, and reports as counters:
// frames a second, the process's CPU use over that time (percent of one core) and its resident memory
// at the end (MiB). "Still" shows a screen nothing draws on; "Busy" one whose full-screen window
// changes colour 60 times a second.
//
//   bench_capture --benchmark_filter=Busy
#include "bench/support/ProcessFigures.h"
#include "platform/display/ScreenCaptureStream.h"

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using bench::cpuSeconds;
using bench::residentMiB;

double seconds()
{
    const char* value = std::getenv("CAPTURE_BENCH_SECONDS");
    return value ? std::max(1.0, std::atof(value)) : 10.0;
}

// A 1920 × 1080 virtual X server for the whole run, kept as it is when its last client goes (a server
// resetting then refuses connections for a moment); false when Xvfb cannot start.
bool startServer()
{
    static bool started = [] {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid_t pid = fork();
        if (pid == 0) {
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten",
                   "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return false;
        static pid_t server = pid;
        std::atexit([] {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        });
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }();
    return started;
}

void capture(benchmark::State& state, bool busy)
{
    if (!startServer()) {
        state.SkipWithError("no Xvfb here");
        return;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t values[] = {0x336699, 1};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1920, 1080, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(c, window);
    xcb_flush(c);

    for (auto _ : state) {
        std::atomic<std::uint64_t> frames{0};
        auto stream =
            display::ScreenCaptureStream::start(display::CaptureTarget::screenArea({0, 0, 1920, 1080}), 15,
                                                [&](const display::CapturedFrame&) { ++frames; });
        if (!stream) {
            state.SkipWithError("no capture stream");
            break;
        }
        const double cpuBegun = cpuSeconds();
        const auto begun = std::chrono::steady_clock::now();
        const auto length = std::chrono::duration<double>(seconds());
        for (std::uint32_t i = 0; std::chrono::steady_clock::now() - begun < length; ++i) {
            if (busy) {
                const std::uint32_t colour = i % 2 ? 0x993366 : 0x336699;
                xcb_change_window_attributes(c, window, XCB_CW_BACK_PIXEL, &colour);
                xcb_clear_area(c, 0, window, 0, 0, 0, 0);
                xcb_flush(c);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
        stream->stop();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        state.counters["frames_per_s"] = double(frames) / wall;
        state.counters["cpu_percent"] = 100.0 * (cpuSeconds() - cpuBegun) / wall;
        state.counters["resident_MiB"] = residentMiB();
        state.counters["shared_memory"] = stream->statistics().sharedMemory ? 1 : 0;
        state.counters["changes"] = double(stream->statistics().changes);
    }
    xcb_destroy_window(c, window);
    xcb_disconnect(c);
}

void Still(benchmark::State& state)
{
    capture(state, false);
}
void Busy(benchmark::State& state)
{
    capture(state, true);
}

} // namespace

BENCHMARK(Still)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Busy)->Iterations(1)->Unit(benchmark::kSecond);
