#pragma once

#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace basecore {

// Resolves services by type (and optional name). The container is one; a factory is handed another,
// bound to the resolution in progress, so that the services it resolves belong to the same object
// graph. Use that one inside factories and initialisation hooks, and do not keep it.
class Resolver {
public:
    virtual ~Resolver() = default;

    // The service registered under `Service` (and `name`) in this container or the nearest ancestor
    // that has it; null when none has, or when its factory gave nothing.
    template <typename Service> std::shared_ptr<Service> resolve(std::string_view name = {})
    {
        return std::static_pointer_cast<Service>(resolveUntyped(typeid(Service), name));
    }

    // Like `resolve`, for a service the caller cannot do without: a miss is a wiring fault and stops the
    // program with a message naming the type.
    template <typename Service> std::shared_ptr<Service> resolveRequired(std::string_view name = {})
    {
        auto service = resolve<Service>(name);
        if (!service)
            failUnresolved(typeid(Service), name);
        return service;
    }

    // The readable name of a type, for messages and state dumps.
    static std::string typeName(std::type_index type);

protected:
    // The instance behind a type: a `shared_ptr<void>` whose pointer is the `Service*` it was
    // registered as.
    virtual std::shared_ptr<void> resolveUntyped(std::type_index type, std::string_view name) = 0;

private:
    [[noreturn]] static void failUnresolved(std::type_index type, std::string_view name);
};

} // namespace basecore
