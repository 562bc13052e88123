#include "platform/foundation/Allocator.h"

#include "platform/foundation/Log.h"

#include <cstddef>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANA_ASAN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CORVANA_ASAN_ALLOCATOR 1
#endif

#if defined(CORVANA_ASAN_ALLOCATOR)
// The sanitizer runtime's own entry point (GCC installs no header for it).
extern "C" void __sanitizer_purge_allocator();
#elif defined(__GLIBC__)
#include <malloc.h>

// jemalloc's control entry point, there when the program is linked with jemalloc (the optimised
// program is), which then takes malloc's place; absent in programs that allocate with glibc's.
extern "C" int mallctl(const char* name, void* oldp, std::size_t* oldlenp, void* newp, std::size_t newlen)
    __attribute__((weak));

// Read by jemalloc as it starts, before main; ignored where it is not linked. Four arenas, as for
// glibc's below: the program's threads allocate little, so they hardly wait on one another. One thread
// of its own gives freed pages back as their ten seconds run out; without it they go back only as the
// program allocates again, and an idle dashboard held on to some 4 MiB that signing in had freed. It
// sleeps while nothing freed is waiting.
extern "C" {
__attribute__((used)) const char* malloc_conf = "narenas:4,background_thread:true,max_background_threads:1";
}
#endif

namespace foundation {

#if !defined(CORVANA_ASAN_ALLOCATOR) && defined(__GLIBC__)
namespace {

bool jemallocAllocates()
{
    return mallctl != nullptr;
}

} // namespace
#endif

// jemalloc, where it allocates, keeps blocks of each size in runs of their own, so the few blocks a
// meeting leaves behind (a cache's entries, say) do not hold on to the pages of the many it freed, and
// what is freed goes back to the system within ten seconds, or at once when asked. Over forty meetings
// after the first, the program grew by about 3.5 MiB with it, against 4.5 to 6.5 MiB with glibc's
// allocator, which leaves its free blocks among the live ones and can give back only pages that hold
// none.
//
// glibc's allocator, left to itself, raises its thresholds to the largest block freed so far: once a
// camera's pipeline let its frames go (3.6 MB each at 720p), blocks of that size came from the arena of
// the thread that asked, and each arena kept up to twice that free at its top, never given back (trimming
// does not reach the tops of threads' arenas). A meeting's media and worker threads took new arenas
// as they came and went, so meetings after the first left more arenas holding a frame or two of free
// memory (4 to 7 MB each). With the thresholds fixed, a block of a MiB or more is mapped on its own and
// unmapped when freed, and an arena gives back what lies free at its top past a MiB; with at most four
// arenas, threads that come later share those the first meeting made.
void tuneAllocator()
{
#if defined(__GLIBC__) && !defined(CORVANA_ASAN_ALLOCATOR)
    if (jemallocAllocates())
        return; // configured as it started
    constexpr int kThreshold = 1 << 20;
    constexpr int kArenas = 4;
    if (!mallopt(M_MMAP_THRESHOLD, kThreshold) || !mallopt(M_TRIM_THRESHOLD, kThreshold) ||
        !mallopt(M_ARENA_MAX, kArenas))
        LOG_WARNING("The allocator could not be tuned; freed frames may stay resident");
#endif
}

void returnFreedMemory()
{
#if defined(CORVANA_ASAN_ALLOCATOR)
    // The sanitizer's allocator stands in for glibc's: it empties its quarantine and gives back its free
    // pages.
    __sanitizer_purge_allocator();
#elif defined(__GLIBC__)
    if (jemallocAllocates()) {
        // Every arena's freed pages, not only those whose ten seconds are up ("4096" names them all).
        if (const int error = mallctl("arena.4096.purge", nullptr, nullptr, nullptr, 0))
            LOG_WARNING("The allocator did not give back its freed pages (error {})", error);
        return;
    }
    malloc_trim(0);
#endif
}

} // namespace foundation
