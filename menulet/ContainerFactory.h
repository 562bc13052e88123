#pragma once

#include <memory>

namespace basecore {
class Container;
}

namespace menulet {

// The helper's own service container. It shares no object with Corvana; what the two share goes
// through the settings suite "com.corvananet.Zelk", the session as Corvana keeps it (the Secret Service
// item, or the settings file while no Secret Service answers), the simulated service's issued-token
// file and the inter-app notifications on the session bus. Analytics go to the helper's own suite.
//
// `createContainer` registers every service and brings the three eager ones into being: the uninstall
// manager, the sign-in state monitor and the custom-branding monitor.
class ContainerFactory final {
public:
    static constexpr const char* kUserDefaultsSuite = "com.corvananet.Zelk";
    static constexpr const char* kAnalyticsSuite = "com.corvananet.ZelkMenu";

    static std::shared_ptr<basecore::Container> createContainer();
    // The registrations alone, without the eager resolutions.
    static void registerServices(basecore::Container& container);
};

} // namespace menulet
