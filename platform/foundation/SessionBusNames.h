#pragma once

#include <chrono>
#include <string>

namespace foundation {

// Well-known names on the D-Bus session bus, through which the user's programs learn whether one of
// them runs. Without a session bus no name has an owner. Any thread.
namespace SessionBusNames {

// Whether a program owns `name` now.
bool hasOwner(const std::string& name);

// Waits until nobody owns `name`, at most `limit`, without running the caller's main loop (the wait has
// a main context of its own). True when the name has no owner at the end.
bool waitUntilUnowned(const std::string& name, std::chrono::milliseconds limit);

} // namespace SessionBusNames

} // namespace foundation
