#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace foundation {

class DispatchQueue;

// A notification's extra values by key. Values are of any type; a receiver reads one with
// `Notification::userInfoValue<T>(key)`.
using UserInfo = std::map<std::string, std::any>;

// What a notification centre delivers: a name, the object it is about (or none) and extra values.
struct Notification {
    std::string name;
    // The object the notification is about. The poster chooses the type; a receiver that knows it reads
    // it with `objectAs<T>()`. Compared by identity (the object owned, not the pointer's static type).
    std::shared_ptr<void> object;
    UserInfo userInfo;

    // The object as a `T`. The caller vouches for the type, as it would with a cast on the platform.
    template <typename T> std::shared_ptr<T> objectAs() const { return std::static_pointer_cast<T>(object); }

    // The user-info value under `key` when it is there and holds a `T`; else null.
    template <typename T> const T* userInfoValue(const std::string& key) const
    {
        auto found = userInfo.find(key);
        return found == userInfo.end() ? nullptr : std::any_cast<T>(&found->second);
    }
};

// The handle of a closure observer. The centre holds it weakly: the observation lasts while the caller
// keeps the handle (or until `removeObserver`), so an owner that keeps its handles in a member ends its
// observations by going away.
class NotificationObserver final {
public:
    NotificationObserver() = default;
    NotificationObserver(const NotificationObserver&) = delete;
    NotificationObserver& operator=(const NotificationObserver&) = delete;

private:
    friend class NotificationCenter;
};

// Posts notifications to the observers registered in this process for their name and object.
//
// Delivery is synchronous, on the posting thread, in the order the observers were added, unless an
// observer named a queue for its closure. An observer added while a notification is being delivered
// does not receive that notification; an observer removed (or gone) before its turn receives nothing.
// Any thread may add, remove and post.
class NotificationCenter final {
public:
    using Block = std::function<void(const Notification&)>;

    // The process's default centre, where the kit and the app post their notifications.
    static NotificationCenter& defaultCenter();

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Observes notifications named `name` (every name when absent) about `object` (any object when
    // null) with a closure, run on `queue` when one is given (asynchronously) or else on the posting
    // thread. The observation lasts as long as the returned handle.
    [[nodiscard]] std::shared_ptr<NotificationObserver> addObserver(std::optional<std::string> name,
                                                                    const std::shared_ptr<void>& object,
                                                                    DispatchQueue* queue, Block block);
    [[nodiscard]] std::shared_ptr<NotificationObserver>
    addObserver(std::optional<std::string> name, const std::shared_ptr<void>& object, Block block)
    {
        return addObserver(std::move(name), object, nullptr, std::move(block));
    }

    // Observes with a member function of `observer`, which the centre holds weakly: once the observer
    // is gone it receives nothing and its entry is dropped. Remove it early with `removeObserver`.
    template <typename Observer>
    void addObserver(const std::shared_ptr<Observer>& observer, void (Observer::*method)(const Notification&),
                     std::optional<std::string> name, const std::shared_ptr<void>& object = nullptr)
    {
        std::weak_ptr<Observer> weak = observer;
        addEntry(observer.get(), std::weak_ptr<void>(observer), std::move(name), object, nullptr,
                 [weak, method](const Notification& notification) {
                     if (auto strong = weak.lock())
                         ((*strong).*method)(notification);
                 });
    }

    // Ends a closure observation.
    void removeObserver(const std::shared_ptr<NotificationObserver>& handle);
    // Ends the observations of `observer` (the pointer it was added with): all of them, or those for
    // `name`, and, when `object` is given, for that object only. Safe in the observer's destructor.
    void removeObserver(const void* observer, std::optional<std::string> name = std::nullopt,
                        const std::shared_ptr<void>& object = nullptr);

    void post(std::string name, std::shared_ptr<void> object = nullptr, UserInfo userInfo = {});
    void post(const Notification& notification);

private:
    // Delivers its notifications through a centre of its own, sharing this registry's rules.
    friend class DistributedNotificationCenter;
    struct Entry;
    void addEntry(const void* identity, std::weak_ptr<void> liveness, std::optional<std::string> name,
                  const std::shared_ptr<void>& object, DispatchQueue* queue, Block block);
    void dropExpired(std::vector<std::shared_ptr<Entry>>& dropped);

    std::mutex _mutex;
    std::vector<std::shared_ptr<Entry>> _entries;
};

} // namespace foundation
