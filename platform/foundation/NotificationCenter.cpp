#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/DispatchQueue.h"

#include <algorithm>
#include <atomic>
#include <iterator>

namespace foundation {

namespace {

// Identity of the objects two pointers own, so that a pointer to a base and one to the whole object
// name the same object, and a pointer to an object that has gone names nothing alive.
bool sameOwner(const std::weak_ptr<void>& a, const std::shared_ptr<void>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

struct NotificationCenter::Entry {
    const void* identity = nullptr;
    std::weak_ptr<void> liveness;
    std::optional<std::string> name;
    bool filtersObject = false;
    std::weak_ptr<void> object;
    DispatchQueue* queue = nullptr;
    Block block;
    std::atomic<bool> removed{false};

    bool matches(const Notification& notification) const
    {
        if (name && *name != notification.name)
            return false;
        if (filtersObject && (!notification.object || !sameOwner(object, notification.object)))
            return false;
        return true;
    }

    void deliver(const Notification& notification) const
    {
        if (removed.load())
            return;
        // Held for the length of the call, so the observer cannot go away while it runs.
        auto alive = liveness.lock();
        if (!alive)
            return;
        block(notification);
    }
};

NotificationCenter& NotificationCenter::defaultCenter()
{
    static auto* center = new NotificationCenter; // lives to the end of the process, for posts at exit
    return *center;
}

NotificationCenter::NotificationCenter() = default;
NotificationCenter::~NotificationCenter() = default;

std::shared_ptr<NotificationObserver> NotificationCenter::addObserver(std::optional<std::string> name,
                                                                      const std::shared_ptr<void>& object,
                                                                      DispatchQueue* queue, Block block)
{
    auto handle = std::make_shared<NotificationObserver>();
    addEntry(handle.get(), std::weak_ptr<void>(handle), std::move(name), object, queue, std::move(block));
    return handle;
}

void NotificationCenter::addEntry(const void* identity, std::weak_ptr<void> liveness,
                                  std::optional<std::string> name, const std::shared_ptr<void>& object,
                                  DispatchQueue* queue, Block block)
{
    auto entry = std::make_shared<Entry>();
    entry->identity = identity;
    entry->liveness = std::move(liveness);
    entry->name = std::move(name);
    entry->filtersObject = object != nullptr;
    entry->object = object;
    entry->queue = queue;
    entry->block = std::move(block);

    std::vector<std::shared_ptr<Entry>> dropped; // destroyed after the lock is released
    std::lock_guard lock(_mutex);
    dropExpired(dropped);
    _entries.push_back(std::move(entry));
}

// Moves out the entries whose observer went away without removing itself. The caller destroys them
// once it has released the lock: a closure's captures may remove observers when they are destroyed.
void NotificationCenter::dropExpired(std::vector<std::shared_ptr<Entry>>& dropped)
{
    auto kept = std::stable_partition(_entries.begin(), _entries.end(),
                                      [](const auto& entry) { return !entry->liveness.expired(); });
    std::move(kept, _entries.end(), std::back_inserter(dropped));
    _entries.erase(kept, _entries.end());
}

void NotificationCenter::removeObserver(const std::shared_ptr<NotificationObserver>& handle)
{
    if (handle)
        removeObserver(handle.get());
}

void NotificationCenter::removeObserver(const void* observer, std::optional<std::string> name,
                                        const std::shared_ptr<void>& object)
{
    std::vector<std::shared_ptr<Entry>> removed; // destroyed after the lock is released
    std::lock_guard lock(_mutex);
    auto kept = std::stable_partition(_entries.begin(), _entries.end(), [&](const auto& entry) {
        if (entry->identity != observer)
            return true;
        if (name && entry->name != name)
            return true;
        if (object && !(entry->filtersObject && sameOwner(entry->object, object)))
            return true;
        // A delivery in progress on another thread, or queued, sees the flag and skips it.
        entry->removed.store(true);
        return false;
    });
    std::move(kept, _entries.end(), std::back_inserter(removed));
    _entries.erase(kept, _entries.end());
}

void NotificationCenter::post(std::string name, std::shared_ptr<void> object, UserInfo userInfo)
{
    post(Notification{std::move(name), std::move(object), std::move(userInfo)});
}

void NotificationCenter::post(const Notification& notification)
{
    std::vector<std::shared_ptr<Entry>> matching;
    std::vector<std::shared_ptr<Entry>> dropped;
    {
        std::lock_guard lock(_mutex);
        dropExpired(dropped);
        for (const auto& entry : _entries) {
            if (entry->matches(notification))
                matching.push_back(entry);
        }
    }
    // Observers run outside the lock: they may post, add and remove observers themselves.
    for (const auto& entry : matching) {
        if (entry->queue) {
            entry->queue->async([entry, notification] { entry->deliver(notification); });
        } else {
            entry->deliver(notification);
        }
    }
}

} // namespace foundation
