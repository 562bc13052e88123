#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/SubscriberList.h"

#include <functional>
#include <optional>
#include <utility>

namespace basecore {

// A happening that carries a value (`T`) to its subscribers. Same contract as `Event`: subscribers run
// synchronously in subscription order on the main thread, once per trigger; a closure subscribed
// during a trigger does not run in it (unless the event keeps history); only the owner triggers; every
// subscription ends with the lifetime it is made through, or with the event.
template <typename T> class EventWithMetadata {
public:
    using Subscriber = std::function<void(const T&)>;

    EventWithMetadata() = default;
    EventWithMetadata(const EventWithMetadata&) = delete;
    EventWithMetadata& operator=(const EventWithMetadata&) = delete;
    virtual ~EventWithMetadata() = default;

    void subscribe(talvo::Lifetime& lifetime, Subscriber subscriber) const
    {
        if (_latest)
            subscriber(*_latest);
        _subscribers.add(std::move(subscriber), lifetime);
    }

    void subscribeOnce(talvo::Lifetime& lifetime, Subscriber subscriber) const
    {
        if (_latest) {
            subscriber(*_latest);
            return;
        }
        _subscribers.add(std::move(subscriber), lifetime, true);
    }

    // How many subscriptions are live, for diagnostics and tests.
    std::size_t subscriberCount() const { return _subscribers.size(); }

    // Runs every subscriber with `metadata`.
    void trigger(const T& metadata)
    {
        if (_keepsHistory) {
            _latest = metadata;
            // Subscribers get the kept copy: one of them may trigger again, replacing it, and the
            // reference handed to the later ones must still be the value of this trigger.
            T current = *_latest;
            _subscribers.notify(current);
            return;
        }
        _subscribers.notify(metadata);
    }

protected:
    struct KeepHistory {};
    explicit EventWithMetadata(KeepHistory)
        : _keepsHistory(true)
    {
    }
    const std::optional<T>& latestMetadata() const { return _latest; }

private:
    mutable talvo::detail::SubscriberList<const T&> _subscribers;
    bool _keepsHistory = false;
    std::optional<T> _latest;
};

// An event that keeps its latest payload: a subscriber that arrives after a trigger gets that payload at
// once (a `subscribeOnce` subscriber then only at once), then every later trigger's.
template <typename T> class EventWithHistoryAndMetadata final : public EventWithMetadata<T> {
public:
    EventWithHistoryAndMetadata()
        : EventWithMetadata<T>(typename EventWithMetadata<T>::KeepHistory{})
    {
    }

    // The payload of the latest trigger; absent before the first.
    const std::optional<T>& latest() const { return this->latestMetadata(); }
};

} // namespace basecore
