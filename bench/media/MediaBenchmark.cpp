// Runs each case for MEDIA_BENCH_SECONDS (30 by default) of real time and reports, as counters:
// the process's CPU use over that time (percent of one core), its resident memory at the end (MiB),
// frames shown, frames dropped (replaced before the main queue showed them), and for the preview the
// time from capture to painted (median and 95th percentile, ms). Each figure with a goal is printed
// beside its anchor with the ratio: the preview in a window against the bare pipeline into a fakesink
// (measured first, in the same run), the 25 participant streams against one core.
//
//   bench_media --benchmark_filter=Preview
#include "bench/support/BarePreviewPipeline.h"
#include "bench/support/ProcessFigures.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Time.h"
#include "platform/foundation/Timer.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/media/CaptureSession.h"
#include "platform/media/CaptureVideoPreviewLayer.h"
#include "platform/media/DeviceMonitor.h"
#include "platform/media/GeneratedVideoSource.h"
#include "platform/media/SimulatedDevices.h"
#include "platform/render/WindowRenderer.h"

#include <benchmark/benchmark.h>
#include <gst/gst.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using bench::cpuSeconds;
using bench::residentMiB;

double seconds()
{
    const char* value = std::getenv("MEDIA_BENCH_SECONDS");
    return value ? std::max(1.0, std::atof(value)) : 30.0;
}

// Measures CPU over a stretch of real time while the main run loop runs.
struct Stretch {
    double wallBegun = foundation::toTimeInterval(foundation::monotonicNow());
    double cpuBegun = cpuSeconds();

    void runFor(double duration) const
    {
        auto limit = foundation::monotonicNow() + std::chrono::duration_cast<foundation::MonotonicTime>(
                                                      std::chrono::duration<double>(duration));
        while (foundation::monotonicNow() < limit)
            foundation::RunLoop::main().runMode(foundation::RunLoopMode::defaultMode, limit);
    }
    double cpuPercent() const
    {
        double wall = foundation::toTimeInterval(foundation::monotonicNow()) - wallBegun;
        return 100.0 * (cpuSeconds() - cpuBegun) / wall;
    }
};

// The bare pipeline's CPU, once it has run; the preview in a window is set beside it.
double bareCpuPercent = -1;

void printBesideAnchor(const char* figure, double value, const char* anchor, double anchorValue)
{
    std::printf("%s: %.1f %% of one core against %s at %.1f %%: %.2f x\n", figure, value, anchor, anchorValue,
                anchorValue > 0 ? value / anchorValue : 0.0);
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

bool startMonitor()
{
    return media::DeviceMonitor::shared()->start({.realDevices = false});
}

void addCamera()
{
    media::SimulatedDeviceDescription description;
    description.kind = media::SimulatedDeviceDescription::Kind::camera;
    description.uniqueID = "bench-camera";
    description.name = "Bench Camera";
    description.pattern = "ball";
    media::SimulatedDevices::add(description);
}

// A 720p30 camera previewed in a 1280 x 720 window: each shown frame is painted by the renderer.
void PreviewInWindow(benchmark::State& state)
{
    if (!startMonitor()) {
        state.SkipWithError("no media engine");
        return;
    }
    addCamera();
    for (auto _ : state) {
        auto window = kit::Window::make(kit::Rect(0, 0, 1280, 720));
        auto content = window->contentView();
        content->setWantsLayer(true);
        auto session = media::CaptureSession::create();
        session->setSessionPreset(media::SessionPreset::hd1280x720);
        auto input =
            media::CaptureDeviceInput::create(media::DeviceMonitor::shared()->captureDevice("bench-camera"));
        session->addInputWithNoConnections(input);
        auto layer = media::CaptureVideoPreviewLayer::makeWithSessionWithNoConnection(session);
        layer->setFrame(content->bounds());
        layer->setTransform(layer->transform().scaledBy(-1, 1));
        content->layer()->addSublayer(layer);
        session->addConnection(media::CaptureConnection::create(input->ports().front(), layer));
        render::WindowRenderer renderer(window);
        std::vector<double> latencies;
        layer->setFrameShownHandler([&](std::chrono::nanoseconds) {
            renderer.displayIfNeeded();
            auto captured = layer->currentFrame()->captureTime();
            latencies.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - captured)
                    .count());
        });
        session->startRunning();
        Stretch stretch;
        stretch.runFor(seconds());
        const double cpu = stretch.cpuPercent();
        state.counters["cpu_percent"] = cpu;
        if (bareCpuPercent > 0) {
            state.counters["anchor_cpu_percent"] = bareCpuPercent;
            state.counters["cpu_ratio"] = cpu / bareCpuPercent;
            printBesideAnchor("PreviewInWindow", cpu, "the bare pipeline", bareCpuPercent);
        }
        session->stopRunning();
        state.counters["rss_MiB"] = residentMiB();
        state.counters["frames_shown"] = double(layer->framesShown());
        state.counters["frames_dropped"] = double(layer->droppedFrameCount());
        state.counters["latency_median_ms"] = percentile(latencies, 0.5);
        state.counters["latency_p95_ms"] = percentile(latencies, 0.95);
    }
    media::SimulatedDevices::removeAll();
}

// The same camera pipeline, bare: device ! videoconvert ! videoscale ! 1280 x 720 ! fakesink.
void PreviewBareIntoFakesink(benchmark::State& state)
{
    if (!startMonitor()) {
        state.SkipWithError("no media engine");
        return;
    }
    addCamera();
    for (auto _ : state) {
        GstElement* pipeline = bench::playBarePreviewPipeline("bench-camera");
        Stretch stretch;
        stretch.runFor(seconds());
        bareCpuPercent = stretch.cpuPercent();
        state.counters["cpu_percent"] = bareCpuPercent;
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        state.counters["rss_MiB"] = residentMiB();
    }
    media::SimulatedDevices::removeAll();
}
BENCHMARK(PreviewBareIntoFakesink)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
// After the bare pipeline, its anchor.
BENCHMARK(PreviewInWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// 25 participant streams at 640 x 360, 15 frames a second, each drawn by a function (a moving
// gradient with a dot), in a 5 x 5 grid of tiles of a 1420 x 800 window, painted as frames arrive.
void ParticipantStreamsInWindow(benchmark::State& state)
{
    if (!startMonitor()) {
        state.SkipWithError("no media engine");
        return;
    }
    for (auto _ : state) {
        auto window = kit::Window::make(kit::Rect(0, 0, 1420, 800));
        auto content = window->contentView();
        content->setWantsLayer(true);
        std::vector<std::shared_ptr<media::VideoFrameLayer>> tiles;
        std::vector<std::unique_ptr<media::GeneratedVideoSource>> sources;
        const double tileWidth = 1420.0 / 5, tileHeight = 800.0 / 5;
        for (int i = 0; i < 25; ++i) {
            auto tile = media::VideoFrameLayer::make();
            tile->setFrame(kit::Rect((i % 5) * tileWidth, (i / 5) * tileHeight, tileWidth, tileHeight));
            content->layer()->addSublayer(tile);
            tiles.push_back(tile);
            auto painter = [i](std::uint8_t* rgba, int width, int height, int stride, double t) {
                int dotX = int((0.5 + 0.4 * std::cos(t * M_PI / 2)) * width);
                int dotY = int((0.5 + 0.4 * std::sin(t * M_PI / 2)) * height);
                for (int y = 0; y < height; ++y) {
                    std::uint8_t* row = rgba + std::size_t(y) * stride;
                    for (int x = 0; x < width; ++x) {
                        bool dot = (x - dotX) * (x - dotX) + (y - dotY) * (y - dotY) < 400;
                        row[x * 4 + 0] = dot ? 255 : std::uint8_t(x * 255 / width);
                        row[x * 4 + 1] = dot ? 255 : std::uint8_t(i * 10);
                        row[x * 4 + 2] = dot ? 255 : std::uint8_t(y * 255 / height);
                        row[x * 4 + 3] = 255;
                    }
                }
            };
            sources.push_back(
                std::make_unique<media::GeneratedVideoSource>(640, 360, 15, painter, tile->frameReceiver()));
        }
        // The window repaints what changed at the screen's 60 Hz, as a real one does.
        render::WindowRenderer renderer(window);
        auto repaint = foundation::Timer::scheduledTimer(
            1.0 / 60, true, [&](foundation::Timer&) { renderer.displayIfNeeded(); });
        for (auto& source : sources)
            source->start();
        Stretch stretch;
        stretch.runFor(seconds());
        const double cpu = stretch.cpuPercent();
        state.counters["cpu_percent"] = cpu;
        state.counters["anchor_cpu_percent"] = 100;
        state.counters["cpu_ratio"] = cpu / 100;
        printBesideAnchor("ParticipantStreamsInWindow", cpu, "one core", 100);
        std::uint64_t shown = 0, dropped = 0, pushed = 0;
        for (auto& source : sources) {
            pushed += source->framesPushed();
            source->stop();
        }
        for (auto& tile : tiles) {
            shown += tile->framesShown();
            dropped += tile->droppedFrameCount();
        }
        repaint->invalidate();
        state.counters["rss_MiB"] = residentMiB();
        state.counters["frames_generated"] = double(pushed);
        state.counters["frames_shown"] = double(shown);
        state.counters["frames_dropped"] = double(dropped);
    }
}
BENCHMARK(ParticipantStreamsInWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
