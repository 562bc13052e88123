#pragma once

#include "frameworks/talvo/Property.h"

#include <functional>
#include <utility>

namespace talvo {

// A value calculated at construction and again only when its owner calls `recalculate()`, for values
// that depend on something that is not a property. With an equality (by default the value type's
// `==`) a recalculation that gives the held value notifies nobody.
template <typename T> class ManuallyRecalculatedDerivedProperty final : public Property<T> {
public:
    using Calculator = std::function<T()>;

    explicit ManuallyRecalculatedDerivedProperty(Calculator calculator)
        : ManuallyRecalculatedDerivedProperty(std::move(calculator), defaultEquality<T>())
    {
    }
    ManuallyRecalculatedDerivedProperty(Calculator calculator, WithoutEquality)
        : ManuallyRecalculatedDerivedProperty(std::move(calculator), Equality<T>{})
    {
    }
    ManuallyRecalculatedDerivedProperty(Calculator calculator, Equality<T> isEqual)
        : Property<T>(calculator(), std::move(isEqual))
        , _calculator(std::move(calculator))
    {
    }

    // Runs the calculator now; returns whether the value changed (and so notified).
    bool recalculate() { return this->updateValue(_calculator()); }

private:
    Calculator _calculator;
};

} // namespace talvo
