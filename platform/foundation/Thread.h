#pragma once

#include <string>
#include <string_view>

namespace foundation {

// True on the process's initial thread, the one that runs the main run loop and the user interface.
bool isMainThread();

// Names the calling thread for log lines ("main" for the main thread) and, off the main thread, for
// the system too (what a profiler, a debugger or /proc/<pid>/task/<tid>/comm shows), as
// systemThreadName(name). The main thread keeps the program's name.
void setCurrentThreadName(std::string name);

// The name the system gets for a thread named `name`: at most 15 bytes, the system's limit. A
// dotted label keeps its last part ("com.corvananet.Zelk.mediaDevices" is "mediaDevices"), a
// longer name its first 15 bytes, cut before a partial UTF-8 character.
std::string systemThreadName(std::string_view name);

// The calling thread's description for log lines: its name, the label of the dispatch queue it is
// running a block for, or its system thread id.
std::string currentThreadDescription();

} // namespace foundation
