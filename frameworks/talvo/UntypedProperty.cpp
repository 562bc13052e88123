/*
 * Ties followers to the properties they follow and releases them again. Each link stores a shared
 * pointer beside its token, so a followed property outlives the subscription on it.
 */
#include "frameworks/talvo/UntypedProperty.h"

#include "platform/foundation/Fatal.h"

namespace talvo {

UntypedProperty::~UntypedProperty() = default;

void UntypedProperty::onChange(Lifetime& lifetime, std::function<void()> callback) const
{
    _subscribers.add(std::move(callback), lifetime);
}

namespace detail {

void requireProperty(const void* property)
{
    foundation::precondition(property != nullptr, "a property was asked to follow a null property");
}

void requireProperties(const Dependencies& properties)
{
    for (const auto& property : properties)
        requireProperty(property.get());
}

void DependencyLinks::link(const std::shared_ptr<const UntypedProperty>& property,
                           std::function<void()> onChange)
{
    requireProperty(property.get());
    _links.push_back(Link{property, property->subscribe(std::move(onChange))});
}

// A property listed twice is subscribed twice, each time with its own token and copy of the
// callback.
void DependencyLinks::link(const Dependencies& properties, const std::function<void()>& onChange)
{
    _links.reserve(_links.size() + properties.size());
    for (const auto& property : properties)
        link(property, onChange);
}

// A repeated call finds the list empty, so the destructor may follow an explicit call.
void DependencyLinks::unlinkAll()
{
    for (const Link& link : _links)
        link.property->unsubscribe(link.token);
    _links.clear();
}

} // namespace detail
} // namespace talvo
