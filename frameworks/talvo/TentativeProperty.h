#pragma once

#include "frameworks/talvo/OneShotTimer.h"
#include "frameworks/talvo/Property.h"

#include <memory>
#include <utility>

namespace talvo {

// A property whose value is the parent's (the authoritative value), except that a value requested
// locally with `setValue` stands in the meantime: until the parent next changes, or until
// `tenativeValueValidForMS` milliseconds have passed on the main run loop, whichever comes first. Then
// the parent's value is the value again. Notifies unless the value type's `==` finds no change.
//
// Used where a request goes to the service and its answer comes back through the parent: the user
// sees the requested state at once, and the service's word wins once it arrives or fails to.
template <typename T> class TentativeProperty final : public Property<T> {
public:
    TentativeProperty(std::shared_ptr<const Property<T>> parentProperty, int tenativeValueValidForMS)
        : Property<T>((detail::requireProperty(parentProperty.get()), parentProperty->value()),
                      defaultEquality<T>())
        , _parent(std::move(parentProperty))
        , _validForMS(tenativeValueValidForMS)
    {
        _links.link(_parent, [this] { endTentativeValue(); });
    }

    // Shows `requested` until the parent changes or the time limit passes.
    void setValue(T requested)
    {
        this->updateValue(std::move(requested));
        _deadline.start(_validForMS, [this] { endTentativeValue(); });
    }

    bool hasTentativeValue() const { return _deadline.isPending(); }
    const std::shared_ptr<const Property<T>>& parentProperty() const { return _parent; }

private:
    void endTentativeValue()
    {
        _deadline.cancel();
        this->updateValue(_parent->value());
    }

    std::shared_ptr<const Property<T>> _parent;
    int _validForMS;
    detail::DependencyLinks _links;
    detail::OneShotTimer _deadline;
};

} // namespace talvo
