#pragma once

#include "platform/foundation/ClassRegistry.h"

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace foundation {

// Methods that can be called by name: the actions that interface files connect controls to
// ("toggleAudioMute", "starSelected:") and the methods a class makes callable by name. A class
// registers its actions once, beside its class registration; a target answers its own class's actions
// and those of its registered base classes, the nearest first.
//
// The sender is type-erased: an action that cares tests it with `std::any_cast`. Actions run on the
// caller's thread, without the registry's lock held. Safe to use from any thread.
class ActionRegistry final {
public:
    using Action = std::function<void(void* target, const std::any& sender)>;

    static ActionRegistry& shared();

    template <typename T> void registerAction(std::string name, void (T::*method)())
    {
        add(typeid(T), std::move(name),
            [method](void* target, const std::any&) { (static_cast<T*>(target)->*method)(); });
    }

    template <typename T> void registerAction(std::string name, void (T::*method)(const std::any& sender))
    {
        add(typeid(T), std::move(name),
            [method](void* target, const std::any& sender) { (static_cast<T*>(target)->*method)(sender); });
    }

    // An action written as a function of the target and the sender.
    template <typename T, typename Function>
    requires std::invocable<const Function&, T&, const std::any&>
    void registerAction(std::string name, Function function)
    {
        add(typeid(T), std::move(name),
            [function = std::move(function)](void* target, const std::any& sender) {
                function(*static_cast<T*>(target), sender);
            });
    }

    bool respondsTo(const AnyObject& target, std::string_view name) const;
    // Calls the action on the target. Returns false, and does nothing, when neither the target's class
    // nor its base classes have an action of that name.
    bool perform(const AnyObject& target, std::string_view name, const std::any& sender = {}) const;
    // Does nothing, and returns false, once the target is gone.
    bool perform(const WeakAnyObject& target, std::string_view name, const std::any& sender = {}) const;

    // The action names the class itself registered, in registration order.
    std::vector<std::string> actionNames(std::type_index type) const;

private:
    ActionRegistry() = default;
    // A second action of the same name for the same class is a wiring fault and stops the program.
    void add(std::type_index type, std::string name, Action action);
    struct Found {
        Action action;
        void* target = nullptr;
    };
    Found find(const AnyObject& target, std::string_view name) const;

    struct ClassActions {
        std::vector<std::string> order;
        std::unordered_map<std::string, Action> byName;
    };
    mutable std::mutex _mutex;
    std::unordered_map<std::type_index, ClassActions> _actions;
};

} // namespace foundation
