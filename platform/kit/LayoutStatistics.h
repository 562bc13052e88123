#pragma once

#include <cstdint>

namespace kit {

// How many layout passes did work (solved constraints or placed frames) in this process so far, in
// every window: what the benchmarks read. Main thread only.
std::uint64_t layoutPassCount();

} // namespace kit
