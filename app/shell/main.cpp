// Until the application exists, the program shows that the foundation works: it runs the main loop
// on real time and reports what it did.
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"

#include <cstdio>

int main()
{
    using namespace foundation;
    DispatchQueue background("com.corvananet.Zelk.startup");
    background.async([] {
        DispatchQueue::main().async([] { std::printf("A background queue handed its result to the main thread.\n"); });
    });
    DispatchQueue::main().asyncAfter(0.1, [] {
        std::printf("The main run loop ran a delayed block; stopping.\n");
        RunLoop::main().stop();
    });
    RunLoop::main().run();
    LOG_INFO("Corvana foundation check finished");
    return 0;
}
