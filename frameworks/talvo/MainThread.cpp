#include "frameworks/talvo/MainThread.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Thread.h"

namespace talvo::detail {

bool isOnMainThread()
{
    // Asked on every set and subscription in debug builds: ask the system once per thread.
    thread_local const bool onMainThread = foundation::isMainThread();
    return onMainThread;
}

void failOffMainThread()
{
    foundation::fatalError("a reactive property, updater or event was used off the main thread");
}

} // namespace talvo::detail
