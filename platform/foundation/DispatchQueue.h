#pragma once

#include "platform/foundation/Time.h"

#include <functional>
#include <memory>
#include <string>

namespace foundation {

// A queue of blocks. The main queue runs its blocks on the main thread, through the main run loop, in
// FIFO order and in every run-loop mode. A serial queue runs one block at a time in FIFO order on a
// thread of its own; a concurrent queue runs several at once on a small pool of threads.
//
// A queue's blocks keep running after the last reference to the queue is gone, as on the platform:
// what was queued is run, then the queue's threads end.
class DispatchQueue final {
public:
    enum class Attributes { serial, concurrent };
    enum class QualityOfService { userInteractive, userInitiated, defaultQoS, utility, background };

    // The main queue.
    static DispatchQueue& main();
    // A process-wide concurrent queue for a quality of service.
    static DispatchQueue& global(QualityOfService qos = QualityOfService::defaultQoS);

    explicit DispatchQueue(std::string label, Attributes attributes = Attributes::serial);
    ~DispatchQueue();
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    const std::string& label() const;
    bool isMainQueue() const;

    // Queues a block. Any thread.
    void async(std::function<void()> block);
    // Queues a block `delay` seconds from now. On the main queue the delay is on the run loop's clock
    // (virtual under a test clock); on other queues it is real time.
    void asyncAfter(TimeInterval delay, std::function<void()> block);
    // Runs a block on the queue and waits for it. On the main queue from the main thread the block runs
    // at once; waiting on the queue one is running on is a programming error (it would deadlock).
    void sync(const std::function<void()>& block);

    // The label of the queue whose block the calling thread is running, or "" when none is; the main
    // thread reports "com.apple.main-thread" as the platform does.
    static std::string currentLabel();

    class Impl;

private:
    struct MainTag {};
    explicit DispatchQueue(MainTag);
    std::shared_ptr<Impl> _impl;
};

} // namespace foundation
