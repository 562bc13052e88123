#pragma once

namespace foundation {

// Sets glibc's allocator's policy for this program's way of allocating: blocks of a MiB or more (a
// camera's frames) are mapped on their own and unmapped when freed, an arena gives back what lies free
// at its top past a MiB, and threads share at most four arenas. Call once at the top of main, before
// any thread starts. Does nothing where jemalloc allocates (the optimised program), which has read its
// settings as it started, nor under the address sanitizer, whose allocator takes no such settings.
void tuneAllocator();

// Hands the pages the allocator holds free, in every arena, back to the system. Freed memory stays
// with the allocator otherwise for a while (jemalloc gives it back over ten seconds) or until it is
// reused (glibc's arenas give back only what lies free at their top). Costs a walk of the free lists (a few
// ms for a heap of a hundred MB) with each arena locked in turn: call it once a large body of objects has
// gone, not on a schedule. Any thread.
void returnFreedMemory();

} // namespace foundation
