#pragma once

#include "platform/foundation/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace foundation {
class Timer;
}

namespace kit {

// The one frame clock of the kit. Everything that animates — layer animations, the property
// animations that write values themselves, the animation context's view and constraint animations —
// steps on it, so that all of them see the same media time (`foundation::currentMediaTime()`) in the
// same frame, under a test clock as on a real run loop.
//
// While at least one client is running, a repeating timer of the main run loop fires at the display
// rate in every mode (`RunLoopMode::common`, so animations keep moving while a menu tracks the mouse);
// with no client it is invalidated, so an idle kit costs no wake-ups. `wakeAt` adds an exact tick at
// a given media time, so that an animation's start and end are seen when they happen rather than at
// the next frame of the grid.
//
// Main thread only.
class AnimationTicker final {
public:
    // Runs once a frame with the current media time; returns whether it wants more frames.
    using Handler = std::function<bool(foundation::TimeInterval now)>;
    using ClientId = std::uint64_t;

    static constexpr foundation::TimeInterval kFrameInterval = 1.0 / 60.0;

    static AnimationTicker& shared();

    // Registers a client that stays registered until it is removed; `start` makes it tick.
    ClientId addClient(Handler handler);
    void removeClient(ClientId id);
    // Makes a client tick from the next frame on, until its handler returns false. Starting a running
    // client changes nothing.
    void start(ClientId id);
    bool isRunning(ClientId id) const;
    // True while any client ticks.
    bool isTicking() const;

    // Ticks every running client at `time` (media time) as well as on the frame grid; a time already
    // past ticks on the next turn of the run loop.
    void wakeAt(foundation::TimeInterval time);

    // Runs one tick now (the timers call it; tests and nested loops may too).
    void tick();

    AnimationTicker(const AnimationTicker&) = delete;
    AnimationTicker& operator=(const AnimationTicker&) = delete;

private:
    AnimationTicker() = default;
    void ensureFrameTimer();

    struct Client {
        ClientId id;
        Handler handler;
        bool running = false;
    };
    std::vector<Client> _clients;
    ClientId _nextId = 1;
    std::shared_ptr<foundation::Timer> _frameTimer;
    std::vector<std::shared_ptr<foundation::Timer>> _wakeTimers;
    bool _ticking = false;
};

} // namespace kit
