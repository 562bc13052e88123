#include "platform/foundation/DispatchQueue.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace foundation {

namespace {
thread_local const DispatchQueue::Impl* tCurrentQueue = nullptr;
constexpr const char* kMainQueueLabel = "com.apple.main-thread";
} // namespace

class DispatchQueue::Impl : public std::enable_shared_from_this<DispatchQueue::Impl> {
public:
    Impl(std::string label, Attributes attributes, bool isMain)
        : label(std::move(label))
        , attributes(attributes)
        , isMain(isMain)
        , maximumThreads(attributes == Attributes::serial
                             ? 1
                             : std::clamp<int>(static_cast<int>(std::thread::hardware_concurrency()), 2, 8))
    {
    }

    void enqueue(std::function<void()> block)
    {
        {
            std::lock_guard lock(mutex);
            blocks.push_back(std::move(block));
            if (idleThreads == 0 && runningThreads < maximumThreads) {
                ++runningThreads;
                // The worker keeps the queue alive while it has blocks to run.
                std::thread(&Impl::work, shared_from_this()).detach();
                return;
            }
        }
        wake.notify_one();
    }

    void release()
    {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        wake.notify_all();
    }

    void work()
    {
        tCurrentQueue = this;
        setCurrentThreadName(label);
        std::unique_lock lock(mutex);
        for (;;) {
            if (blocks.empty()) {
                ++idleThreads;
                // An idle thread ends after a while, or once the queue is released and drained.
                wake.wait_for(lock, std::chrono::seconds(5),
                              [&] { return !blocks.empty() || (released && pendingDelayed == 0); });
                --idleThreads;
                if (blocks.empty()) {
                    --runningThreads;
                    tCurrentQueue = nullptr;
                    return;
                }
            }
            auto block = std::move(blocks.front());
            blocks.pop_front();
            lock.unlock();
            block();
            block = nullptr;
            lock.lock();
        }
    }

    const std::string label;
    const Attributes attributes;
    const bool isMain;
    const int maximumThreads;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> blocks;
    int runningThreads = 0;
    int idleThreads = 0;
    int pendingDelayed = 0;
    bool released = false;
};

namespace {

// One thread that holds the delayed blocks of background queues until their time comes.
class DelayedBlocks {
public:
    static DelayedBlocks& shared()
    {
        static auto* instance = new DelayedBlocks; // never destroyed: delays may be pending at exit
        return *instance;
    }

    void schedule(std::chrono::steady_clock::time_point when, std::shared_ptr<DispatchQueue::Impl> queue,
                  std::function<void()> block)
    {
        {
            std::lock_guard queueLock(queue->mutex);
            ++queue->pendingDelayed;
        }
        {
            std::lock_guard lock(_mutex);
            _entries.push(Entry{when, _nextSequence++, std::move(queue), std::move(block)});
            if (!_started) {
                _started = true;
                std::thread(&DelayedBlocks::run, this).detach();
            }
        }
        _wake.notify_one();
    }

private:
    struct Entry {
        std::chrono::steady_clock::time_point when;
        std::uint64_t sequence;
        std::shared_ptr<DispatchQueue::Impl> queue;
        std::function<void()> block;
        bool operator>(const Entry& other) const
        {
            return when != other.when ? when > other.when : sequence > other.sequence;
        }
    };

    void run()
    {
        setCurrentThreadName("dispatch delays");
        std::unique_lock lock(_mutex);
        for (;;) {
            if (_entries.empty()) {
                _wake.wait(lock);
                continue;
            }
            const auto when = _entries.top().when;
            if (std::chrono::steady_clock::now() < when) {
                _wake.wait_until(lock, when);
                continue;
            }
            Entry entry = std::move(const_cast<Entry&>(_entries.top()));
            _entries.pop();
            lock.unlock();
            entry.queue->enqueue(std::move(entry.block));
            {
                std::lock_guard queueLock(entry.queue->mutex);
                --entry.queue->pendingDelayed;
            }
            entry.queue->wake.notify_all();
            entry.queue.reset();
            lock.lock();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> _entries;
    std::uint64_t _nextSequence = 0;
    bool _started = false;
};

} // namespace

DispatchQueue::DispatchQueue(MainTag)
    : _impl(std::make_shared<Impl>(kMainQueueLabel, Attributes::serial, /*isMain*/ true))
{
}

DispatchQueue::DispatchQueue(std::string label, Attributes attributes)
    : _impl(std::make_shared<Impl>(std::move(label), attributes, /*isMain*/ false))
{
}

DispatchQueue::~DispatchQueue()
{
    if (!_impl->isMain)
        _impl->release();
}

DispatchQueue& DispatchQueue::main()
{
    static auto* queue = new DispatchQueue(MainTag{});
    return *queue;
}

DispatchQueue& DispatchQueue::global(QualityOfService qos)
{
    static DispatchQueue* queues[] = {
        new DispatchQueue("com.apple.root.user-interactive-qos", Attributes::concurrent),
        new DispatchQueue("com.apple.root.user-initiated-qos", Attributes::concurrent),
        new DispatchQueue("com.apple.root.default-qos", Attributes::concurrent),
        new DispatchQueue("com.apple.root.utility-qos", Attributes::concurrent),
        new DispatchQueue("com.apple.root.background-qos", Attributes::concurrent),
    };
    return *queues[static_cast<int>(qos)];
}

const std::string& DispatchQueue::label() const
{
    return _impl->label;
}
bool DispatchQueue::isMainQueue() const
{
    return _impl->isMain;
}

void DispatchQueue::async(std::function<void()> block)
{
    if (_impl->isMain)
        RunLoop::main().perform(std::move(block));
    else
        _impl->enqueue(std::move(block));
}

void DispatchQueue::asyncAfter(TimeInterval delay, std::function<void()> block)
{
    if (_impl->isMain) {
        // The deadline is taken now, on the caller's thread; the timer is made on the main thread.
        const MonotonicTime deadline = monotonicNow() + toDuration(std::max(0.0, delay));
        auto schedule = [deadline, block = std::move(block)]() mutable {
            auto timer = Timer::make(deadline, 0, false, [block = std::move(block)](Timer&) { block(); });
            RunLoop::main().add(timer, RunLoopMode::common);
        };
        if (isMainThread())
            schedule();
        else
            RunLoop::main().perform(std::move(schedule));
        return;
    }
    DelayedBlocks::shared().schedule(std::chrono::steady_clock::now() + toDuration(std::max(0.0, delay)),
                                     _impl, std::move(block));
}

void DispatchQueue::sync(const std::function<void()>& block)
{
    if (_impl->isMain && isMainThread()) {
        block();
        return;
    }
    precondition(tCurrentQueue != _impl.get() || _impl->attributes == Attributes::concurrent,
                 "DispatchQueue::sync onto the serial queue that is running the caller would deadlock");
    std::promise<void> done;
    async([&] {
        block();
        done.set_value();
    });
    done.get_future().wait();
}

std::string DispatchQueue::currentLabel()
{
    if (tCurrentQueue)
        return tCurrentQueue->label;
    return isMainThread() ? kMainQueueLabel : "";
}

} // namespace foundation
