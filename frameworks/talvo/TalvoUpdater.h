#pragma once

#include "frameworks/talvo/Property.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace talvo {

// Owns an object's reactions to properties for the object's lifetime. Keep it in a field of the object
// whose state the reactions touch, declared after the fields they use: when it ends, every reaction
// ends with it and none runs again, so update closures may refer to their owner through `this` without
// keeping it alive. Assigning another updater (`_updater = TalvoUpdater()`) ends the reactions the field
// held. It keeps the properties it watches alive.
//
// Reactions run synchronously inside the change that triggers them, in the order of the properties'
// subscriptions (see `UntypedProperty`). While paused, changes are remembered and each reaction that
// missed one runs once on `resume()`, in registration order.
//
// Main thread only.
class TalvoUpdater final {
public:
    TalvoUpdater();
    ~TalvoUpdater();
    TalvoUpdater(TalvoUpdater&& other) noexcept;
    TalvoUpdater& operator=(TalvoUpdater&& other) noexcept;
    TalvoUpdater(const TalvoUpdater&) = delete;
    TalvoUpdater& operator=(const TalvoUpdater&) = delete;

    // Runs `updater` at once, then after every change of any dependency.
    void keepUpToDate(const Dependencies& dependencies, std::function<void()> updater);

    // Calls `method` on `target` at once and after every change of any dependency. Holds the target
    // weakly: once it is gone the reaction does nothing.
    template <typename Target>
    void keepUpToDate(const Dependencies& dependencies, const std::shared_ptr<Target>& target,
                      void (Target::*method)())
    {
        keepUpToDate(dependencies, [weakTarget = std::weak_ptr<Target>(target), method] {
            if (auto strong = weakTarget.lock())
                (strong.get()->*method)();
        });
    }

    // Calls `observer(previous, current)` at once with no previous value, then after every change with
    // the value before and after it. A set that leaves the value equal (where the type has `==`) is not
    // a transition.
    template <detail::PropertyKind P>
    void onTransition(const std::shared_ptr<P>& property,
                      std::function<void(const std::optional<detail::ValueOf<P>>& previous,
                                         const detail::ValueOf<P>& current)>
                          observer)
    {
        using V = detail::ValueOf<P>;
        keepUpToDate({property},
                     [property, observer = std::move(observer), previous = std::optional<V>()]() mutable {
                         V current = property->value();
                         if constexpr (std::equality_comparable<V>) {
                             if (previous && *previous == current)
                                 return;
                         }
                         // Record the new value before calling out, so that a set made by the observer is
                         // reported as a transition from this value.
                         std::optional<V> before = std::exchange(previous, current);
                         observer(before, current);
                     });
    }

    // Keeps an attribute of `object` equal to the property: calls `setter` (a member function taking the
    // value, or a callable taking the object and the value) at once and after every change. Holds the
    // object weakly.
    template <typename Object, typename Setter, detail::PropertyKind P>
    void bind(const std::shared_ptr<Object>& object, Setter setter, const std::shared_ptr<P>& property)
    {
        keepUpToDate({property}, [weakObject = std::weak_ptr<Object>(object), setter, property] {
            if (auto strong = weakObject.lock())
                std::invoke(setter, *strong, property->value());
        });
    }

    void pause();
    void resume();
    bool isPaused() const;

    // Ends every reaction now.
    void removeAll();

    class Impl;

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace talvo
