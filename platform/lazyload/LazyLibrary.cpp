#include "platform/lazyload/LazyLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>

// Weak: a program without a log leaves it undefined, and the message goes to standard error.
#pragma weak lazy_library_report_fatal

namespace {

// One lock for every library: first calls are rare, and dlopen takes the loader's own lock anyway.
// Recursive, so that a library whose constructor reaches another lazily loaded library cannot
// deadlock the thread that is opening it.
std::recursive_mutex& loadingLock()
{
    static auto* lock = new std::recursive_mutex; // never destroyed: calls may come during exit
    return *lock;
}

[[noreturn]] void fail(const std::string& message)
{
    if (lazy_library_report_fatal) {
        lazy_library_report_fatal(message.c_str());
    } else {
        std::string line = "Fatal error: " + message + "\n";
        // Straight to the descriptor: stdio may hold a lock of a thread that waits for this one.
        [[maybe_unused]] auto written = ::write(STDERR_FILENO, line.data(), line.size());
    }
    _exit(127);
}

std::string loaderError()
{
    const char* reason = dlerror();
    return reason ? reason : "no reason given";
}

} // namespace

extern "C" void* lazy_library_resolve(const char* soname, void** handle, void** slot, const char* name)
{
    std::lock_guard guard(loadingLock());
    // Slots are read without the lock by the trampolines: a slot is stored whole, once, after the
    // library it points into is open.
    if (void* resolved = __atomic_load_n(slot, __ATOMIC_ACQUIRE))
        return resolved;
    void* library = __atomic_load_n(handle, __ATOMIC_ACQUIRE);
    if (!library) {
        dlerror();
        // As the dynamic loader does for the libraries a program names: symbols bound when first
        // called, and visible to the libraries loaded after it.
        library = dlopen(soname, RTLD_LAZY | RTLD_GLOBAL);
        if (!library)
            fail(std::string("cannot load ") + soname + ", a library this program needs: " + loaderError());
        __atomic_store_n(handle, library, __ATOMIC_RELEASE);
    }
    dlerror();
    void* function = dlsym(library, name);
    if (!function)
        fail(std::string(soname) + " lacks " + name + ", which this program calls: " + loaderError());
    __atomic_store_n(slot, function, __ATOMIC_RELEASE);
    return function;
}
