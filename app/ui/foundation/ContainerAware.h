#pragma once

#include <memory>

namespace basecore {
class Container;
}

namespace app {

// Something that is handed the service container it resolves from. A parent, or whoever creates a
// controller, hands the container over through this interface without knowing the concrete class.
// Main thread only.
class ContainerAware {
public:
    virtual ~ContainerAware() = default;

    // Null until one is set (or after null was set).
    virtual const std::shared_ptr<basecore::Container>& container() const = 0;
    virtual void setContainer(std::shared_ptr<basecore::Container> container) = 0;
};

} // namespace app
