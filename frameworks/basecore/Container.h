#pragma once

#include "frameworks/basecore/Resolver.h"
#include "platform/foundation/ClassRegistry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace basecore {

class Container;

// How long a registration's instances live.
enum class ObjectScope {
    // One instance per top-level resolution, shared by every factory that asks for the service within
    // it; the next top-level resolution makes a new one. The default.
    graph,
    // Made on the first resolution and kept strongly by the container that holds the registration;
    // every later resolution, also one through a child container, returns it.
    container,
    // Kept weakly: returned while something else holds it (and within the resolution that made it),
    // made again by the next resolution after it is gone.
    weak,
};

namespace detail {
struct Registration;
using UntypedFactory = std::function<std::shared_ptr<void>(Resolver&)>;
using UntypedInitCompleted = std::function<void(Resolver&, const std::shared_ptr<void>&)>;
// The instance of a reflected registration as an object of its dynamic type.
using UntypedObjectOf = foundation::AnyObject (*)(const std::shared_ptr<void>&);
void setScope(Registration& registration, ObjectScope scope);
void setInitCompleted(Registration& registration, UntypedInitCompleted hook);
} // namespace detail

// The registration just made, on which its scope and initialisation hook are set. Valid as long as its
// container.
template <typename Service> class ServiceEntry final {
public:
    explicit ServiceEntry(detail::Registration& registration)
        : _registration(&registration)
    {
    }

    ServiceEntry& inObjectScope(ObjectScope scope)
    {
        detail::setScope(*_registration, scope);
        return *this;
    }

    // Runs `hook` once right after the factory has produced a new instance (not when a kept instance is
    // returned), with the resolver of that resolution. The instance is already recorded in its scope, so
    // the hook may resolve services that depend back on it.
    ServiceEntry& initCompleted(std::function<void(Resolver&, const std::shared_ptr<Service>&)> hook)
    {
        detail::setInitCompleted(
            *_registration,
            [hook = std::move(hook)](Resolver& resolver, const std::shared_ptr<void>& instance) {
                hook(resolver, std::static_pointer_cast<Service>(instance));
            });
        return *this;
    }

private:
    detail::Registration* _registration;
};

// A registration made with reflection, as the state dump lists it.
struct ContainerEntry {
    std::type_index type;
    std::string typeName;
    std::string name;
    // The instance made most recently for the registration, held weakly: empty before the first
    // resolution and once nothing holds it any more.
    std::weak_ptr<void> instance;
    ObjectScope scope = ObjectScope::graph;
    // Where the instance above stands among the instances this container's factories made, from 1 (0
    // before the first): a factory's dependencies come before it, so this is the order of construction.
    std::uint64_t creationIndex = 0;
    // The instance as an object of its dynamic type, to read what its class reflects; absent once it
    // is gone.
    std::optional<foundation::AnyObject> object() const
    {
        auto alive = instance.lock();
        if (!alive || !objectOf)
            return std::nullopt;
        return objectOf(alive);
    }
    detail::UntypedObjectOf objectOf = nullptr;
};

// The service container: a registry of factories keyed by service type (an interface or a class) and
// an optional name, each with a scope. Child containers resolve their own registrations first and fall
// back to their parent.
//
// A factory is handed a resolver and resolves its own dependencies through it; the resolver belongs to
// the container that holds the registration (a parent's factory never sees a child's services) and to
// the top-level resolution in progress, which is what makes graph scope work. A factory that resolves,
// directly or not, the service it is making is a wiring fault and stops the program.
//
// A resolution of a container-scope service that has been made is one hash lookup per container on the
// way up. Main thread only, no locking (asserted in debug builds).
class Container final : public Resolver, public std::enable_shared_from_this<Container> {
public:
    static std::shared_ptr<Container> create(std::shared_ptr<Container> parent = nullptr);
    ~Container() override;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // A new container whose misses fall back to this one; it keeps this one alive.
    std::shared_ptr<Container> makeChildContainer() { return create(shared_from_this()); }
    const std::shared_ptr<Container>& parent() const { return _parent; }

    // Registers `factory` (a callable taking `Resolver&` and returning a shared pointer to something
    // convertible to `Service`) under `Service` and `name`. A later registration of the same type and
    // name in the same container replaces it.
    template <typename Service, typename Factory> ServiceEntry<Service> registerService(Factory factory)
    {
        return registerService<Service>(std::string(), std::move(factory));
    }
    template <typename Service, typename Factory>
    ServiceEntry<Service> registerService(std::string name, Factory factory)
    {
        return ServiceEntry<Service>(
            add(typeid(Service), std::move(name), wrap<Service>(std::move(factory)), false));
    }

    // Registers like `registerService` and records the registration for `getEntries()`.
    template <typename Service, typename Factory>
    ServiceEntry<Service> registerWithReflection(Factory factory)
    {
        return registerWithReflection<Service>(std::string(), std::move(factory));
    }
    template <typename Service, typename Factory>
    ServiceEntry<Service> registerWithReflection(std::string name, Factory factory)
    {
        return ServiceEntry<Service>(add(typeid(Service), std::move(name), wrap<Service>(std::move(factory)),
                                         true, [](const std::shared_ptr<void>& instance) {
                                             return foundation::AnyObject::of(
                                                 std::static_pointer_cast<Service>(instance));
                                         }));
    }

    // Registers `Interface` as another face of the registration of `Class`: resolving it gives the
    // object that resolving `Class` gives (with the class's scope deciding how long it lives).
    template <typename Interface, typename Class>
    ServiceEntry<Interface> registerForwarding(std::string name = {})
    {
        return registerService<Interface>(std::move(name),
                                          [](Resolver& resolver) -> std::shared_ptr<Interface> {
                                              return resolver.resolveRequired<Class>();
                                          });
    }

    // The registrations made with reflection in this container, in registration order.
    std::vector<ContainerEntry> getEntries() const;

    // Whether this container (not its ancestors) has a registration under the type and name.
    bool hasRegistration(std::type_index type, std::string_view name = {}) const;

    // Lets go of the instances this container (not its ancestors) keeps for `scope`, the most recently
    // registered first; the next resolution makes new ones. Only container scope keeps instances
    // strongly, so for the other scopes this does nothing. A container whose services hold what holds
    // the container (a meeting's services and their session) is let go this way when it ends.
    void resetObjectScope(ObjectScope scope);

    class GraphResolver;

protected:
    std::shared_ptr<void> resolveUntyped(std::type_index type, std::string_view name) override;

private:
    struct GraphState;
    friend class GraphResolver;

    explicit Container(std::shared_ptr<Container> parent);

    template <typename Service, typename Factory> static detail::UntypedFactory wrap(Factory factory)
    {
        return [factory = std::move(factory)](Resolver& resolver) -> std::shared_ptr<void> {
            std::shared_ptr<Service> service = factory(resolver);
            return service;
        };
    }

    detail::Registration& add(std::type_index type, std::string name, detail::UntypedFactory factory,
                              bool reflected, detail::UntypedObjectOf objectOf = nullptr);
    detail::Registration* find(std::type_index type, std::string_view name) const;
    std::shared_ptr<void> resolveInGraph(std::type_index type, std::string_view name, GraphState& graph);
    std::shared_ptr<void> instantiate(detail::Registration& registration, GraphState& graph);

    std::shared_ptr<Container> _parent;
    std::vector<std::unique_ptr<detail::Registration>> _registrations; // every one ever made, in order
    std::unordered_map<std::type_index, detail::Registration*> _unnamed;
    std::unordered_map<std::string, std::unordered_map<std::type_index, detail::Registration*>> _named;
    std::uint64_t _instancesMade = 0;
};

} // namespace basecore
