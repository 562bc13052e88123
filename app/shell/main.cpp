// Until the application exists, the program shows that the foundation works: it prints the folders it
// uses, counts its launches in the user defaults, and runs the main loop on real time.
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/StandardPaths.h"
#include "platform/foundation/UserDefaults.h"

#include <cstdio>

int main() {
    using namespace foundation;
    const auto bundle = Bundle::main();
    std::printf("Corvana %s (%s)\n",
                bundle->objectForInfoDictionaryKey("CFBundleShortVersionString").value_or("?").c_str(),
                bundle->bundleIdentifier().value_or("?").c_str());
    std::printf("  settings:  %s\n", UserDefaults::filePath(UserDefaults::kStandardSuiteName).c_str());
    std::printf("  data:      %s\n", StandardPaths::appData().c_str());
    std::printf("  caches:    %s\n", StandardPaths::appCache().c_str());
    std::printf("  logs:      %s\n", StandardPaths::appLogs().c_str());
    std::printf("  resources: %s\n", bundle->resourcePath() ? bundle->resourcePath()->c_str() : "(none)");

    const auto& defaults = UserDefaults::standard();
    const auto launches = defaults->integer("foundationCheckLaunchCount") + 1;
    defaults->set(PropertyValue(static_cast<long long>(launches)), "foundationCheckLaunchCount");
    std::printf("This is launch %lld, counted in the user defaults.\n", static_cast<long long>(launches));

    DispatchQueue background("com.corvananet.Zelk.startup");
    background.async([] {
        DispatchQueue::main().async(
            [] { std::printf("A background queue handed its result to the main thread.\n"); });
    });
    DispatchQueue::main().asyncAfter(0.3, [] { RunLoop::main().stop(); });
    RunLoop::main().run();
    if (!defaults->synchronize())
        LOG_ERROR("The user defaults could not be written");
    LOG_INFO("Corvana foundation check finished");
    return 0;
}
