#pragma once

#include <memory>

namespace basecore {
class Container;
}

namespace menulet {

// Where the helper's objects find their services: the application delegate answers with the container
// it built at launch (null before).
class ContainerProvider {
public:
    virtual ~ContainerProvider() = default;
    virtual std::shared_ptr<basecore::Container> container() const = 0;
};

} // namespace menulet
