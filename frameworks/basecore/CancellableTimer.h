#pragma once

#include <functional>
#include <memory>

namespace foundation {
class DispatchQueue;
}

namespace basecore {

// A one-shot delayed call on a queue that can be called off. On the main queue the delay runs on the
// main run loop's clock, so a test clock steps it.
//
// The callback runs once, on the queue, unless `cancel()` came first; cancelling again, or after it ran,
// does nothing. A delay of zero or less runs at the next turn of the queue, never synchronously. The
// queue keeps the pending call: dropping the returned timer does not call it off, only `cancel()` does.
class CancellableTimer final {
public:
    using Callback = std::function<void()>;

    // After `seconds` (fractions allowed).
    static std::shared_ptr<CancellableTimer> runAfter(double seconds, foundation::DispatchQueue& queue,
                                                      Callback callback);
    // After `milliseconds`.
    static std::shared_ptr<CancellableTimer> runAfterMS(int milliseconds, foundation::DispatchQueue& queue,
                                                        Callback callback);

    void cancel();
    // Whether `cancel()` was called before the callback ran.
    bool isCancelled() const;
    bool hasFired() const;

    struct State;
    explicit CancellableTimer(std::shared_ptr<State> state);

private:
    std::shared_ptr<State> _state;
};

} // namespace basecore
