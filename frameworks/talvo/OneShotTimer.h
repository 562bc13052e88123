#pragma once

#include <functional>
#include <memory>

namespace foundation {
class Timer;
}

namespace talvo::detail {

// A restartable one-shot timer on the main run loop, cancelled when it ends, so its block may refer to
// its owner.
class OneShotTimer final {
public:
    OneShotTimer() = default;
    OneShotTimer(const OneShotTimer&) = delete;
    OneShotTimer& operator=(const OneShotTimer&) = delete;
    ~OneShotTimer();

    // Fires `block` once, `milliseconds` from now; replaces a pending firing.
    void start(int milliseconds, std::function<void()> block);
    void cancel();
    bool isPending() const;

private:
    std::shared_ptr<foundation::Timer> _timer;
};

} // namespace talvo::detail
