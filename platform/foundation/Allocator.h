#pragma once

namespace foundation {

// Sets the allocator's policy for this program's way of allocating: blocks of a MiB or more (a
// camera's frames) are mapped on their own and unmapped when freed, an arena gives back what lies free
// at its top past a MiB, and threads share at most four arenas. Call once at the top of main, before
// any thread starts. Does nothing under the address sanitizer, whose allocator takes no such settings.
void tuneAllocator();

// Hands the pages the allocator holds free, in every arena, back to the system. Freed memory stays
// with the allocator otherwise: an arena gives back only what lies free at its top, so the blocks a
// large teardown frees between live ones stay resident until they are reused. Costs a walk of the free
// lists (a few ms for a heap of a hundred MB) with each arena locked in turn: call it once a large body
// of objects has gone, not on a schedule. Any thread.
void returnFreedMemory();

} // namespace foundation
