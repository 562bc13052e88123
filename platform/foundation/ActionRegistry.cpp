#include "platform/foundation/ActionRegistry.h"

#include "platform/foundation/Fatal.h"

#include <fmt/format.h>

#include <utility>

namespace foundation {

ActionRegistry& ActionRegistry::shared()
{
    static auto* registry = new ActionRegistry; // never destroyed: actions may run during exit
    return *registry;
}

void ActionRegistry::add(std::type_index type, std::string name, Action action)
{
    precondition(!name.empty(), "An action needs a name");
    std::lock_guard lock(_mutex);
    auto& actions = _actions[type];
    if (actions.byName.contains(name))
        fatalError(fmt::format("The action \"{}\" of {} is registered twice", name, demangledTypeName(type)));
    actions.order.push_back(name);
    actions.byName.emplace(std::move(name), std::move(action));
}

ActionRegistry::Found ActionRegistry::find(const AnyObject& target, std::string_view name) const
{
    auto lookUp = [&](std::type_index type) -> Action {
        std::lock_guard lock(_mutex);
        const auto actions = _actions.find(type);
        if (actions == _actions.end())
            return {};
        const auto action = actions->second.byName.find(std::string(name));
        return action == actions->second.byName.end() ? Action() : action->second;
    };
    void* address = nullptr;
    const Class* runtimeClass = target.runtimeClass(&address);
    if (!runtimeClass) {
        // A type the class registry does not know answers its own actions only.
        return {lookUp(target.staticType()), target.address(target.staticType())};
    }
    for (const Class* current = runtimeClass; current; current = current->superclass()) {
        if (Action action = lookUp(current->type()))
            return {std::move(action), target.address(current->type())};
    }
    return {};
}

bool ActionRegistry::respondsTo(const AnyObject& target, std::string_view name) const
{
    return static_cast<bool>(find(target, name).action);
}

bool ActionRegistry::perform(const AnyObject& target, std::string_view name, const std::any& sender) const
{
    Found found = find(target, name);
    if (!found.action || !found.target)
        return false;
    found.action(found.target, sender);
    return true;
}

bool ActionRegistry::perform(const WeakAnyObject& target, std::string_view name, const std::any& sender) const
{
    const auto object = target.lock();
    return object && perform(*object, name, sender);
}

std::vector<std::string> ActionRegistry::actionNames(std::type_index type) const
{
    std::lock_guard lock(_mutex);
    const auto actions = _actions.find(type);
    return actions == _actions.end() ? std::vector<std::string>() : actions->second.order;
}

} // namespace foundation
