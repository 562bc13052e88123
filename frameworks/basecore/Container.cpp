#include "frameworks/basecore/Container.h"

#include "frameworks/talvo/MainThread.h"

#include "platform/foundation/Fatal.h"

#include <cxxabi.h>

#include <cstdlib>

namespace basecore {

namespace detail {

struct Registration {
    Registration(std::type_index type, std::string name, UntypedFactory factory, bool reflected)
        : type(type)
        , name(std::move(name))
        , factory(std::move(factory))
        , reflected(reflected)
    {
    }

    std::type_index type;
    std::string name;
    UntypedFactory factory;
    ObjectScope scope = ObjectScope::graph;
    UntypedInitCompleted initCompleted;
    bool reflected = false;
    detail::UntypedObjectOf objectOf = nullptr;
    bool resolving = false;                  // its factory is running: asking again is a cycle
    std::shared_ptr<void> containerInstance; // container scope
    std::weak_ptr<void> lastInstance;        // weak scope, and what reflection reports
    std::uint64_t creationIndex = 0;         // of `lastInstance` among the container's
};

void setScope(Registration& registration, ObjectScope scope)
{
    registration.scope = scope;
}

void setInitCompleted(Registration& registration, UntypedInitCompleted hook)
{
    registration.initCompleted = std::move(hook);
}

} // namespace detail

using detail::Registration;

std::string Resolver::typeName(std::type_index type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return result;
}

void Resolver::failUnresolved(std::type_index type, std::string_view name)
{
    std::string message = "no service could be resolved for the required type " + typeName(type);
    if (!name.empty())
        message += " named \"" + std::string(name) + "\"";
    message += " (it is not registered in the container or its ancestors, or its factory gave nothing)";
    foundation::fatalError(message);
}

// The instances of graph scope made during one top-level resolution. Small: most graphs hold a few.
struct Container::GraphState {
    std::vector<std::pair<const Registration*, std::shared_ptr<void>>> instances;

    std::shared_ptr<void> find(const Registration& registration) const
    {
        for (const auto& [made, instance] : instances)
            if (made == &registration)
                return instance;
        return nullptr;
    }
};

// What a factory is handed: the registration's container, inside the resolution in progress.
class Container::GraphResolver final : public Resolver {
public:
    GraphResolver(Container& container, GraphState& graph)
        : _container(container)
        , _graph(graph)
    {
    }

protected:
    std::shared_ptr<void> resolveUntyped(std::type_index type, std::string_view name) override
    {
        return _container.resolveInGraph(type, name, _graph);
    }

private:
    Container& _container;
    GraphState& _graph;
};

std::shared_ptr<Container> Container::create(std::shared_ptr<Container> parent)
{
    return std::shared_ptr<Container>(new Container(std::move(parent)));
}

Container::Container(std::shared_ptr<Container> parent)
    : _parent(std::move(parent))
{
}

Container::~Container() = default;

Registration& Container::add(std::type_index type, std::string name, detail::UntypedFactory factory,
                             bool reflected, detail::UntypedObjectOf objectOf)
{
    talvo::detail::assertMainThread();
    auto registration = std::make_unique<Registration>(type, std::move(name), std::move(factory), reflected);
    registration->objectOf = objectOf;
    Registration& added = *registration;
    _registrations.push_back(std::move(registration));
    if (added.name.empty())
        _unnamed[type] = &added;
    else
        _named[added.name][type] = &added;
    return added;
}

Registration* Container::find(std::type_index type, std::string_view name) const
{
    if (name.empty()) {
        auto found = _unnamed.find(type);
        return found == _unnamed.end() ? nullptr : found->second;
    }
    auto byName = _named.find(std::string(name));
    if (byName == _named.end())
        return nullptr;
    auto found = byName->second.find(type);
    return found == byName->second.end() ? nullptr : found->second;
}

bool Container::hasRegistration(std::type_index type, std::string_view name) const
{
    return find(type, name) != nullptr;
}

void Container::resetObjectScope(ObjectScope scope)
{
    talvo::detail::assertMainThread();
    if (scope != ObjectScope::container)
        return;
    // Taken out first and released afterwards, so that a destructor that resolves from this container
    // meets a consistent one.
    std::vector<std::shared_ptr<void>> released;
    for (auto it = _registrations.rbegin(); it != _registrations.rend(); ++it) {
        if ((*it)->containerInstance)
            released.push_back(std::move((*it)->containerInstance));
    }
    for (auto& instance : released)
        instance.reset();
}

std::shared_ptr<void> Container::resolveUntyped(std::type_index type, std::string_view name)
{
    talvo::detail::assertMainThread();
    // The fast path: a container-scope instance already made, here or in an ancestor.
    for (Container* container = this; container; container = container->_parent.get()) {
        if (Registration* registration = container->find(type, name)) {
            if (registration->scope == ObjectScope::container && registration->containerInstance)
                return registration->containerInstance;
            GraphState graph;
            return container->instantiate(*registration, graph);
        }
    }
    return nullptr;
}

std::shared_ptr<void> Container::resolveInGraph(std::type_index type, std::string_view name,
                                                GraphState& graph)
{
    for (Container* container = this; container; container = container->_parent.get()) {
        if (Registration* registration = container->find(type, name))
            return container->instantiate(*registration, graph);
    }
    return nullptr;
}

std::shared_ptr<void> Container::instantiate(Registration& registration, GraphState& graph)
{
    switch (registration.scope) {
    case ObjectScope::container:
        if (registration.containerInstance)
            return registration.containerInstance;
        break;
    case ObjectScope::weak:
        if (auto alive = registration.lastInstance.lock())
            return alive;
        if (auto inGraph = graph.find(registration))
            return inGraph;
        break;
    case ObjectScope::graph:
        if (auto inGraph = graph.find(registration))
            return inGraph;
        break;
    }

    if (registration.resolving)
        foundation::fatalError("circular dependency: the factory of " + typeName(registration.type) +
                               " asks, directly or through other services, for the service it is making");
    GraphResolver resolver(*this, graph);
    registration.resolving = true;
    std::shared_ptr<void> instance = registration.factory(resolver);
    registration.resolving = false;
    if (!instance)
        return nullptr;

    switch (registration.scope) {
    case ObjectScope::container:
        registration.containerInstance = instance;
        break;
    case ObjectScope::weak:
    case ObjectScope::graph:
        graph.instances.emplace_back(&registration, instance);
        break;
    }
    registration.lastInstance = instance;
    registration.creationIndex = ++_instancesMade;
    if (registration.initCompleted)
        registration.initCompleted(resolver, instance);
    return instance;
}

std::vector<ContainerEntry> Container::getEntries() const
{
    std::vector<ContainerEntry> entries;
    for (const auto& registration : _registrations) {
        if (registration->reflected)
            entries.push_back(ContainerEntry{registration->type, typeName(registration->type),
                                             registration->name, registration->lastInstance,
                                             registration->scope, registration->creationIndex,
                                             registration->objectOf});
    }
    return entries;
}

} // namespace basecore
