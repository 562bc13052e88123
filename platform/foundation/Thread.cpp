#include "platform/foundation/Thread.h"

#include "platform/foundation/DispatchQueue.h"

#include <pthread.h>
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
    // Renaming the initial thread would rename the process in ps and /proc/<pid>/comm.
    if (!isMainThread())
        pthread_setname_np(pthread_self(), systemThreadName(name).c_str());
    tCurrentThreadName = std::move(name);
}

std::string systemThreadName(std::string_view name)
{
    constexpr std::size_t kLimit = 15;
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos && dot + 1 < name.size())
        name.remove_prefix(dot + 1);
    if (name.size() <= kLimit)
        return std::string(name);
    std::size_t end = kLimit;
    // Back off continuation bytes so that a multi-byte character is not cut in half.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return std::string(name.substr(0, end));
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
