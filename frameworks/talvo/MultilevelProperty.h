#pragma once

#include "frameworks/talvo/Property.h"

#include "platform/foundation/Fatal.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace talvo {

namespace detail {

template <typename> struct IsOptional : std::false_type {
};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {
};
template <typename> struct IsSharedPointer : std::false_type {
};
template <typename T> struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {
};

// True when a parent value is an empty optional or a null pointer: the child selector is not asked then.
template <typename P> bool isAbsent(const P& value)
{
    if constexpr (IsOptional<P>::value || IsSharedPointer<P>::value)
        return !value;
    else
        return false;
}

// Follows the child property a selector picks from a parent's current value: re-selects when the
// parent changes, and reports the child's changes while it is the one selected. `V` is the value type
// of the follower, `T` that of the child; the conversion maps "no child" and a child's value onto `V`.
template <typename V, typename T> class MultilevelFollower : public Property<V> {
public:
    using Child = std::shared_ptr<const Property<T>>;
    using Select = std::function<Child()>;
    using Convert = V (*)(const Child&);

    MultilevelFollower(std::shared_ptr<const UntypedProperty> parent, const Select& select, Convert convert,
                       Equality<V> isEqual)
        : MultilevelFollower(std::move(parent), select(), select, convert, std::move(isEqual))
    {
    }

private:
    // The selector is asked once for the first child, which gives the first value.
    MultilevelFollower(std::shared_ptr<const UntypedProperty> parent, Child firstChild, Select select,
                       Convert convert, Equality<V> isEqual)
        : Property<V>(convert(firstChild), std::move(isEqual))
        , _select(std::move(select))
        , _convert(convert)
    {
        _parentLink.link(parent, [this] { reselect(); });
        followChild(std::move(firstChild));
    }

    void reselect()
    {
        followChild(_select());
        this->updateValue(_convert(_child));
    }

    void followChild(Child child)
    {
        _childLink.unlinkAll();
        _child = std::move(child);
        if (_child)
            _childLink.link(_child, [this] { this->updateValue(_convert(_child)); });
    }

    Select _select;
    Convert _convert;
    Child _child;
    DependencyLinks _parentLink;
    DependencyLinks _childLink;
};

template <typename Parent, typename Selector>
auto makeSelect(std::shared_ptr<Parent> parent, Selector selector)
{
    using P = ValueOf<Parent>;
    using Child = std::decay_t<std::invoke_result_t<Selector&, const P&>>;
    return [parent = std::move(parent), selector = std::move(selector)]() -> Child {
        const P& value = parent->value();
        if (isAbsent(value))
            return nullptr;
        return selector(value);
    };
}

} // namespace detail

// Follows the property that `childSelector` picks from the parent's current value: when the parent
// changes it re-selects (and lets go of the previous child), and while a child is selected its changes
// are this property's changes. The selector must always give a property; one that gives none is a
// programming error and stops the program. Notifies unless the value type's `==` finds no change.
//
//   auto conversation = MultilevelProperty<Conversation>::create(partner,
//       [](const PartnerPtr& partner) { return partner->conversation(); });
template <typename T> class MultilevelProperty final : public detail::MultilevelFollower<T, T> {
public:
    using Base = detail::MultilevelFollower<T, T>;

    MultilevelProperty(std::shared_ptr<const UntypedProperty> parent, typename Base::Select select)
        : Base(std::move(parent), std::move(select), &valueOfChild, defaultEquality<T>())
    {
    }

    template <detail::PropertyKind Parent, typename Selector>
    static std::shared_ptr<MultilevelProperty> create(std::shared_ptr<Parent> parentProperty,
                                                      Selector childSelector)
    {
        detail::requireProperty(parentProperty.get());
        auto select = detail::makeSelect(parentProperty, std::move(childSelector));
        return std::make_shared<MultilevelProperty>(std::move(parentProperty), std::move(select));
    }

private:
    static T valueOfChild(const typename Base::Child& child)
    {
        if (!child)
            foundation::fatalError("the child selector of a multilevel property gave no property");
        return child->value();
    }
};

// Like `MultilevelProperty`, with an optional value: absent while the parent's value is absent (an
// empty optional or a null pointer, for which the selector is not asked) and while the selector gives
// no property (a null pointer). With a present parent an optional parent value reaches the selector
// unchanged, so it may rely on it holding a value.
template <typename T>
class MultilevelOptionalProperty final : public detail::MultilevelFollower<std::optional<T>, T> {
public:
    using Base = detail::MultilevelFollower<std::optional<T>, T>;

    MultilevelOptionalProperty(std::shared_ptr<const UntypedProperty> parent, typename Base::Select select)
        : Base(std::move(parent), std::move(select), &valueOfChild, defaultEquality<std::optional<T>>())
    {
    }

    template <detail::PropertyKind Parent, typename Selector>
    static std::shared_ptr<MultilevelOptionalProperty> create(std::shared_ptr<Parent> parentProperty,
                                                              Selector childSelector)
    {
        detail::requireProperty(parentProperty.get());
        auto select = detail::makeSelect(parentProperty, std::move(childSelector));
        return std::make_shared<MultilevelOptionalProperty>(std::move(parentProperty), std::move(select));
    }

private:
    static std::optional<T> valueOfChild(const typename Base::Child& child)
    {
        if (!child)
            return std::nullopt;
        return child->value();
    }
};

} // namespace talvo
