#pragma once

#include "frameworks/basecore/Container.h"

#include <utility>

namespace basecore {

// Registers `factory` under `Service` with reflection, in `scope`: the one form the app's
// registration functions use, so that every service they add shows in the state dump.
template <typename Service, typename Factory>
void addService(Container& container, ObjectScope scope, Factory factory)
{
    container.registerWithReflection<Service>(std::move(factory)).inObjectScope(scope);
}

} // namespace basecore
