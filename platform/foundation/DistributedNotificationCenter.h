#pragma once

#include "platform/foundation/NotificationCenter.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace foundation {

// A notification that crosses processes: a name, an optional object text and a dictionary of texts.
// All of them are UTF-8.
struct DistributedNotification {
    std::string name;
    std::optional<std::string> object;
    std::map<std::string, std::string> userInfo;
    bool operator==(const DistributedNotification&) const = default;
};

// Posts notifications to every program of the user that observes them, this one included, over the
// D-Bus session bus: a notification is a bus signal that every centre on the bus receives and hands to
// its observers of that name and object.
//
// Observers run on the main thread, from the main queue, in the order notifications arrive (a
// program's own notifications in the order it posted them), never within `post`. Closure observers
// last as long as their handle; method observers are held weakly. Nothing a program receives is
// trusted: another program of the user may post any name, and a signal that is not of this form is
// dropped with a logged warning.
//
// Without a session bus (logged once, at creation) notifications reach this program's observers only.
// Any thread may add, remove and post.
class DistributedNotificationCenter final {
public:
    using Block = std::function<void(const DistributedNotification&)>;

    // The process's default centre.
    static DistributedNotificationCenter& defaultCenter();

    // Connects to the session bus; once it returns, notifications that any program posts afterwards
    // reach the observers added to it.
    DistributedNotificationCenter();
    ~DistributedNotificationCenter();
    DistributedNotificationCenter(const DistributedNotificationCenter&) = delete;
    DistributedNotificationCenter& operator=(const DistributedNotificationCenter&) = delete;

    // True when connected to the session bus.
    bool isConnected() const;

    // Observes notifications named `name` (every name when absent) whose object is `object` (any
    // object when absent). The observation lasts as long as the returned handle.
    [[nodiscard]] std::shared_ptr<NotificationObserver>
    addObserver(std::optional<std::string> name, std::optional<std::string> object, Block block);

    // Observes with a member function of `observer`, held weakly: once it is gone it receives nothing.
    template <typename Observer>
    void addObserver(const std::shared_ptr<Observer>& observer,
                     void (Observer::*method)(const DistributedNotification&),
                     std::optional<std::string> name, std::optional<std::string> object = std::nullopt)
    {
        std::weak_ptr<Observer> weak = observer;
        addEntry(observer.get(), std::weak_ptr<void>(observer), std::move(name), std::move(object),
                 [weak, method](const DistributedNotification& notification) {
                     if (auto strong = weak.lock())
                         ((*strong).*method)(notification);
                 });
    }

    void removeObserver(const std::shared_ptr<NotificationObserver>& handle);
    // Ends the observations of `observer`: all of them, or those for `name`.
    void removeObserver(const void* observer, std::optional<std::string> name = std::nullopt);

    // Sends a notification to every observing program. A name that is empty, or any text that is not
    // UTF-8, is refused with a logged error and nothing is sent.
    void post(std::string name, std::optional<std::string> object = std::nullopt,
              std::map<std::string, std::string> userInfo = {});
    void post(const DistributedNotification& notification);

    struct State;

private:
    void addEntry(const void* identity, std::weak_ptr<void> liveness, std::optional<std::string> name,
                  std::optional<std::string> object, Block block);
    std::shared_ptr<State> _state;
};

} // namespace foundation
