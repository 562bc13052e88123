#pragma once

#include <functional>

namespace foundation {

// Watches the signals with which a desktop session, a terminal or a user ends a program: SIGINT,
// SIGTERM and SIGHUP (the terminal or the session it ran in went away). `terminate` runs on the main
// loop, never in the signal handler, once for each signal received, with the signal's name; the signals
// stay watched, so a second one while the program winds down asks again. Call it once, from the main
// thread, before the main loop runs.
void watchTerminationSignals(std::function<void(const char* signalName)> terminate);

} // namespace foundation
