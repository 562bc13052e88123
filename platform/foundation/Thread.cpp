#include "platform/foundation/Thread.h"

#include "platform/foundation/DispatchQueue.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace foundation {

namespace {
thread_local std::string tCurrentThreadName;
}

bool isMainThread()
{
    // On Linux the initial thread's id is the process id.
    return static_cast<pid_t>(syscall(SYS_gettid)) == getpid();
}

void setCurrentThreadName(std::string name)
{
    tCurrentThreadName = std::move(name);
}

std::string currentThreadDescription()
{
    if (!tCurrentThreadName.empty())
        return tCurrentThreadName;
    if (isMainThread())
        return "main";
    if (auto label = DispatchQueue::currentLabel(); !label.empty())
        return label;
    return "thread " + std::to_string(static_cast<long>(syscall(SYS_gettid)));
}

} // namespace foundation
