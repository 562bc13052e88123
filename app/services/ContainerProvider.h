#pragma once

#include <memory>

namespace basecore {
class Container;
}

namespace app {

// Offers the app-scope container to objects that are not handed one: they take the application's
// delegate as a `ContainerProvider`. Empty until start-up has built the container.
class ContainerProvider {
public:
    virtual ~ContainerProvider() = default;
    virtual std::shared_ptr<basecore::Container> container() const = 0;
};

// The app-scope container through the application's delegate. No delegate, a delegate that is not a
// provider, or no container yet is a wiring fault and stops the program.
std::shared_ptr<basecore::Container> appContainer();

} // namespace app
