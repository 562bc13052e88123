/*
 * Binds the state debugger to its protocol in the given container; the factory ignores its
 * resolver, so it needs no other registration.
 */
#include "app/maintenance/DiagnosticsRegistrations.h"

#include "app/maintenance/StateDebugger.h"
#include "frameworks/basecore/ServiceRegistration.h"

namespace app {

void registerDiagnosticsServices(basecore::Container& container)
{
    basecore::addService<StateDebuggerProtocol>(
        container, basecore::ObjectScope::container,
        [](basecore::Resolver&) { return std::make_shared<StateDebugger>(); });
}

} // namespace app
