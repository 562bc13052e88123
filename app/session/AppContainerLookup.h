#pragma once

#include <memory>

namespace basecore {
class Container;
}

namespace app {

// The app-scope container for screens that the main window makes without handing them one: the
// application's delegate as a `ContainerProvider`. No delegate, a delegate that offers none, or no
// container yet is a wiring fault and stops the program.
std::shared_ptr<basecore::Container> sessionAppContainer();

} // namespace app
