/*
 * Finds the app container through the running application's delegate and stops the program if it
 * can't.
 */
#include "app/session/AppContainerLookup.h"

#include "app/shell/ContainerProvider.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/app/Application.h"

namespace app {

std::shared_ptr<basecore::Container> sessionAppContainer()
{
    auto delegate = kit::Application::shared().delegate();
    // Casting a null pointer gives null, so a missing delegate and one of another type both end in
    // the first fatal error.
    auto* provider = dynamic_cast<ContainerProvider*>(delegate.get());
    if (!provider)
        foundation::fatalError("The sign-in screens need the application's delegate to offer the app container");
    auto container = provider->container();
    if (!container)
        foundation::fatalError("The sign-in screens were made before start-up built the app container");
    return container;
}

} // namespace app
