#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/SubscriberList.h"

#include <cstddef>
#include <functional>

namespace basecore {

// A one-shot happening without a payload, announced by its owner. Owners group their events as fields
// of a class named after them with the suffix `Events` and expose it read-only: subscribing is `const`,
// triggering is not, so only the owner triggers.
//
// `trigger()` runs every subscriber synchronously, in subscription order, on the calling thread (the
// main thread; asserted in debug builds). Triggering without subscribers does nothing; triggering twice
// runs each subscriber twice. A closure subscribed while the event is being triggered does not run in
// that trigger (an `EventWithHistory` runs it at once instead, see there). Every subscription ends
// with the lifetime it is made through (the closure is then freed) or with the event, whichever ends
// first: hold the lifetime in the object the closure touches.
class Event {
public:
    using Subscriber = std::function<void()>;

    Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    virtual ~Event();

    // Runs `subscriber` on every trigger from now on, until `lifetime` ends.
    void subscribe(talvo::Lifetime& lifetime, Subscriber subscriber) const;
    // Runs `subscriber` on the next trigger only, unless `lifetime` ends first.
    void subscribeOnce(talvo::Lifetime& lifetime, Subscriber subscriber) const;

    void trigger();

    bool hasTriggered() const { return _hasTriggered; }
    // How many subscriptions are live, for diagnostics and tests.
    std::size_t subscriberCount() const { return _subscribers.size(); }

protected:
    enum class History { forgotten, kept };
    explicit Event(History history);

private:
    mutable talvo::detail::SubscriberList<> _subscribers;
    History _history;
    bool _hasTriggered = false;
};

// An event that late subscribers also hear: once it has been triggered, a new subscriber runs at once
// (a `subscribeOnce` subscriber then only at once), then on every later trigger.
class EventWithHistory final : public Event {
public:
    EventWithHistory();
};

} // namespace basecore
