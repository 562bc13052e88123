/*
 * Finds the app-scope container by way of the application's delegate, checking each step
 * separately so that the fatal message tells which one failed.
 */
#include "app/services/ContainerProvider.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/app/Application.h"

namespace app {

std::shared_ptr<basecore::Container> appContainer()
{
    auto delegate = kit::Application::shared().delegate();
    if (!delegate)
        foundation::fatalError("The app container was asked for before the application has a delegate");
    // The delegate's class must also derive from ContainerProvider, otherwise the cast yields
    // null.
    auto* provider = dynamic_cast<ContainerProvider*>(delegate.get());
    if (!provider)
        foundation::fatalError("The application's delegate offers no container");
    auto container = provider->container();
    if (!container)
        foundation::fatalError("The app container was asked for before start-up built it");
    return container;
}

} // namespace app
