#pragma once

namespace talvo::detail {

// talvo is single-threaded by contract: every property, updater and event is read, set and observed
// on the main thread. Debug builds stop with a message when a call comes from another thread; release
// builds do not check.
void failOffMainThread();
bool isOnMainThread();

inline void assertMainThread()
{
#ifndef NDEBUG
    if (!isOnMainThread())
        failOffMainThread();
#endif
}

} // namespace talvo::detail
