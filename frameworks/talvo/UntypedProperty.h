#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/SubscriberList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace talvo {

// What every property offers regardless of its value type: change subscriptions. Dependency lists of
// derived properties and updaters are lists of these.
//
// Properties are reference objects: they are held by `std::shared_ptr`, never copied, and a property
// that follows others (derived, connectable, pass-through, ...) keeps those alive.
//
// Threading: main thread only (asserted in debug builds). Subscribers run synchronously, inside the
// call that changed the value, in subscription order; see `detail::SubscriberList` for how sets and
// subscriptions made from inside a subscriber are ordered.
class UntypedProperty {
public:
    UntypedProperty(const UntypedProperty&) = delete;
    UntypedProperty& operator=(const UntypedProperty&) = delete;
    virtual ~UntypedProperty();

    // Runs `callback` after every change of the value, never at subscription: read the current value
    // yourself right after subscribing. The callback is kept until `lifetime` ends (then it is freed)
    // or the property ends, whichever comes first; hold the lifetime in the object the callback touches.
    void onChange(Lifetime& lifetime, std::function<void()> callback) const;

    // The current value as text, for diagnostics and state dumps.
    virtual std::string describeValue() const = 0;

    // The token form of `onChange`, for the framework's own followers (derived properties, updaters),
    // which remove their tokens themselves.
    using Token = detail::SubscriberList<>::Token;
    Token subscribe(std::function<void()> callback) const { return _subscribers.add(std::move(callback)); }
    void unsubscribe(Token token) const { _subscribers.remove(token); }
    std::size_t subscriberCount() const { return _subscribers.size(); }

protected:
    UntypedProperty() = default;
    void notifySubscribers() { _subscribers.notify(); }

private:
    mutable detail::SubscriberList<> _subscribers;
};

using Dependencies = std::vector<std::shared_ptr<const UntypedProperty>>;

namespace detail {

// Stops the program when a property is asked to follow a null property (a programming error).
void requireProperty(const void* property);
void requireProperties(const Dependencies& properties);

// The subscriptions one follower holds on the properties it follows, ended when it ends. The followed
// properties are kept alive by it.
class DependencyLinks final {
public:
    DependencyLinks() = default;
    DependencyLinks(const DependencyLinks&) = delete;
    DependencyLinks& operator=(const DependencyLinks&) = delete;
    ~DependencyLinks() { unlinkAll(); }

    void link(const std::shared_ptr<const UntypedProperty>& property, std::function<void()> onChange);
    void link(const Dependencies& properties, const std::function<void()>& onChange);
    void unlinkAll();
    bool empty() const { return _links.empty(); }

private:
    struct Link {
        std::shared_ptr<const UntypedProperty> property;
        UntypedProperty::Token token;
    };
    std::vector<Link> _links;
};

} // namespace detail
} // namespace talvo
