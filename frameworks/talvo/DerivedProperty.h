#pragma once

#include "frameworks/talvo/Property.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace talvo {

// A value computed from parent properties. It is calculated at construction and again, synchronously,
// whenever a parent changes; with an equality (by default the value type's `==`) it notifies only when
// the result differs from the value it holds.
//
// A derived property keeps its parents alive. Its subscriptions on them end with it.
//
// Forms:
//   derive(a, b, [](const A& a, const B& b) { return ...; })         any number of typed parents
//   DerivedProperty<T>::create(a, b, calculator)                      the same with the value type named
//   DerivedProperty<T>::createWithEquality(isEqual, a, b, calculator) with an equality of its own
//   DerivedProperty<T>::create(Dependencies{a, b, ...}, calculator)   a list of any length; the
//                                                                     calculator takes no arguments and
//                                                                     reads the values itself
//   deriveFromList(parents, [](const std::vector<P>& values) { ... }) a list of parents of one type
//
// Parents notify in subscription order, and a derived property subscribes to its parents when it is
// made, so a property derived from another derived property recalculates after it.
template <typename T> class DerivedProperty final : public Property<T> {
public:
    using Calculator = std::function<T()>;

    DerivedProperty(const Dependencies& dependencies, Calculator calculator, Equality<T> isEqual)
        : Property<T>((detail::requireProperties(dependencies), calculator()), std::move(isEqual))
        , _calculator(std::move(calculator))
    {
        _links.link(dependencies, [this] { this->updateValue(_calculator()); });
    }

    static std::shared_ptr<DerivedProperty> create(const Dependencies& dependencies, Calculator calculator)
    {
        return std::make_shared<DerivedProperty>(dependencies, std::move(calculator), defaultEquality<T>());
    }

    // Parents first, then the calculator, which receives the parents' values in order.
    template <typename First, typename... Rest>
    requires(sizeof...(Rest) >= 1 &&
             !std::is_convertible_v<
                 First, const Dependencies&>) static std::shared_ptr<DerivedProperty> create(First&& first,
                                                                                             Rest&&... rest)
    {
        return createWithEquality(defaultEquality<T>(), std::forward<First>(first),
                                  std::forward<Rest>(rest)...);
    }

    template <typename... Arguments>
    requires(sizeof...(Arguments) >=
             2) static std::shared_ptr<DerivedProperty> createWithEquality(Equality<T> isEqual,
                                                                           Arguments&&... arguments)
    {
        auto tuple = std::forward_as_tuple(std::forward<Arguments>(arguments)...);
        return fromTuple(std::move(isEqual), tuple, std::make_index_sequence<sizeof...(Arguments) - 1>{});
    }

private:
    template <typename Tuple, std::size_t... Index>
    static std::shared_ptr<DerivedProperty> fromTuple(Equality<T> isEqual, Tuple& tuple,
                                                      std::index_sequence<Index...>)
    {
        auto& calculator = std::get<sizeof...(Index)>(tuple);
        (detail::requireProperty(std::get<Index>(tuple).get()), ...);
        Calculator compute = [calculator = std::decay_t<decltype(calculator)>(calculator),
                              ... parents = std::get<Index>(tuple)]() -> T {
            return calculator(parents->value()...);
        };
        return std::make_shared<DerivedProperty>(Dependencies{std::get<Index>(tuple)...}, std::move(compute),
                                                 std::move(isEqual));
    }

    Calculator _calculator;
    detail::DependencyLinks _links;
};

// A derived property over typed parents, its value type taken from the calculator's result.
template <typename... Arguments>
requires(sizeof...(Arguments) >= 2) auto derive(Arguments&&... arguments)
{
    auto tuple = std::forward_as_tuple(arguments...);
    return [&]<std::size_t... Index>(std::index_sequence<Index...>)
    {
        using Result =
            std::decay_t<std::invoke_result_t<decltype(std::get<sizeof...(Index)>(tuple)),
                                              const detail::ValueOf<typename std::decay_t<
                                                  decltype(std::get<Index>(tuple))>::element_type>&...>>;
        return DerivedProperty<Result>::create(std::forward<Arguments>(arguments)...);
    }
    (std::make_index_sequence<sizeof...(Arguments) - 1>{});
}

// A derived property over a list of parents of one value type; the calculator gets their values in
// list order.
template <typename P, typename Calculator>
auto deriveFromList(const std::vector<std::shared_ptr<const Property<P>>>& parents, Calculator calculator)
{
    using Result = std::decay_t<std::invoke_result_t<Calculator&, const std::vector<P>&>>;
    Dependencies dependencies(parents.begin(), parents.end());
    return DerivedProperty<Result>::create(dependencies, [parents, calculator = std::move(calculator)] {
        std::vector<P> values;
        values.reserve(parents.size());
        for (const auto& parent : parents)
            values.push_back(parent->value());
        return calculator(values);
    });
}

} // namespace talvo
