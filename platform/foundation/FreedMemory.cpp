#include "platform/foundation/FreedMemory.h"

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
