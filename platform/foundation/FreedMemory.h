#pragma once

namespace foundation {

// Hands the pages the allocator holds free, in every arena, back to the system. Freed memory stays
// with the allocator otherwise: an arena gives back only what lies free at its top, so the blocks a
// large teardown frees between live ones stay resident until they are reused. Costs a walk of the free
// lists (a few ms for a heap of a hundred MB) with each arena locked in turn: call it once a large body
// of objects has gone, not on a schedule. Any thread.
void returnFreedMemory();

} // namespace foundation
