#pragma once

#include <memory>

namespace basecore {
class Analytics;
class UserDefaultsProtocol;
} // namespace basecore

namespace common {

class BundleProtocol;

// The analytics frameworks the shared services can set up. There is one: the client base's recorder,
// which keeps every record on this machine.
enum class SupportedAnalyticsFramework { recorder };

class AnalyticsFactory final {
public:
    // The transport for the program of `bundle` (its records go to a file named after the program).
    static std::shared_ptr<basecore::Analytics>
    createInstance(SupportedAnalyticsFramework type, std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
                   std::shared_ptr<BundleProtocol> bundle);
};

} // namespace common
