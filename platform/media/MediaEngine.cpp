/*
 * Runs GStreamer's initialization once per process and lets other threads wait for the outcome or
 * queue work behind it. Whichever caller wins claimStart() executes runStart(), on its own thread
 * or a detached one. runStart() then publishes the final state under the mutex, wakes the waiters
 * and sends the queued blocks to the main queue.
 */
#include "platform/media/MediaEngine.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Thread.h"
#include "platform/media/LeakCheckerSupport.h"
#include "platform/media/SimulatedDevices.h"

#include <gst/gst.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace media {
namespace {

enum class State { notStarted, starting, started, failed };

// The mutex guards both the state and the waiting blocks.
struct Engine {
    std::mutex mutex;
    std::condition_variable changed;
    State state = State::notStarted;
    std::vector<std::function<void()>> waiting;
};

Engine& engine()
{
    // Never deleted, so the detached start thread can still use it while the process's static
    // objects are being destroyed.
    static auto* instance = new Engine;
    return *instance;
}

void runStart()
{
    auto begun = std::chrono::steady_clock::now();
    detail::keepGLibQuarkTableFromLeakReports();
    GError* error = nullptr;
    bool started = gst_init_check(nullptr, nullptr, &error);
    if (started) {
        // Registered before the state becomes started, so a caller released by start() finds the
        // provider in place. Nothing called from here may call start(): it would wait for this
        // same thread.
        SimulatedDevices::registerProvider();
        auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun);
        guint major = 0, minor = 0, micro = 0, nano = 0;
        gst_version(&major, &minor, &micro, &nano);
        LOG_INFO("Media: GStreamer {}.{}.{} started in {:.0f} ms", major, minor, micro, elapsed.count());
    } else {
        LOG_ERROR("Media: GStreamer cannot start ({}); no camera, microphone or speaker will work",
                  error ? error->message : "unknown error");
        g_clear_error(&error);
    }
    std::vector<std::function<void()>> waiting;
    {
        auto& e = engine();
        std::lock_guard lock(e.mutex);
        e.state = started ? State::started : State::failed;
        // Swapped out in the same locked step that sets the state: a concurrent whenStarted()
        // either gets its block into this list or sees the new state and queues it itself, so no
        // block is lost or run twice. A late block may still reach the main queue ahead of these.
        if (started)
            waiting.swap(e.waiting);
        else
            e.waiting.clear();
    }
    engine().changed.notify_all();
    for (auto& block : waiting)
        foundation::DispatchQueue::main().async(std::move(block));
}

// True when the caller is to start the engine.
bool claimStart()
{
    auto& e = engine();
    std::lock_guard lock(e.mutex);
    // No path leads back to notStarted, so a failed start is final and is not retried.
    if (e.state != State::notStarted)
        return false;
    e.state = State::starting;
    return true;
}

} // namespace

void MediaEngine::startInBackground()
{
    if (claimStart())
        std::thread([] {
            foundation::setCurrentThreadName("media start");
            runStart();
        }).detach();
}

bool MediaEngine::start()
{
    if (claimStart())
        runStart();
    auto& e = engine();
    std::unique_lock lock(e.mutex);
    // The thread that ran runStart() itself passes straight through, as the state is already
    // final.
    e.changed.wait(lock, [&] { return e.state == State::started || e.state == State::failed; });
    return e.state == State::started;
}

bool MediaEngine::isStarted()
{
    auto& e = engine();
    std::lock_guard lock(e.mutex);
    return e.state == State::started;
}

void MediaEngine::whenStarted(std::function<void()> block)
{
    auto& e = engine();
    std::unique_lock lock(e.mutex);
    if (e.state == State::failed)
        return;
    if (e.state != State::started) {
        e.waiting.push_back(std::move(block));
        return;
    }
    lock.unlock();
    foundation::DispatchQueue::main().async(std::move(block));
}

} // namespace media
