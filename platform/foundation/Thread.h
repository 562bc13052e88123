#pragma once

#include <string>

namespace foundation {

// True on the process's initial thread, the one that runs the main run loop and the user interface.
bool isMainThread();

// Names the calling thread for log lines ("main" for the main thread).
void setCurrentThreadName(std::string name);

// The calling thread's description for log lines: its name, the label of the dispatch queue it is
// running a block for, or its system thread id.
std::string currentThreadDescription();

} // namespace foundation
