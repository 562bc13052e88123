#include "platform/foundation/Allocator.h"

#include "platform/foundation/Log.h"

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
#endif

namespace foundation {

// glibc's allocator, left to itself, raises its thresholds to the largest block freed so far: once a
// camera's pipeline let its frames go (3.6 MB each at 720p), blocks of that size came from the arena of
// the thread that asked, and each arena kept up to twice that free at its top, never given back (trimming
// does not reach the tops of threads' arenas). A meeting's media and worker threads took new arenas
// as they came and went, so meetings after the first left more arenas holding a frame or two of free
// memory (4 to 7 MB each). With the thresholds fixed, a block of a MiB or more is mapped on its own and
// unmapped when freed, and an arena gives back what lies free at its top past a MiB; with at most four
// arenas, threads that come later share those the first meeting made (the program's threads allocate
// little, so they hardly wait on one another).
void tuneAllocator()
{
#if defined(__GLIBC__) && !defined(CORVANA_ASAN_ALLOCATOR)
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
    malloc_trim(0);
#endif
}

} // namespace foundation
