#pragma once

namespace app {

inline constexpr const char* kPreferencesWindowStoryboardName = "PreferencesWindowStoryboard";

// Registers "PreferencesWindowStoryboard": a window controller whose content is the tab host with the
// General, Calendar and Devices tabs. Once per process; again does nothing.
void registerPreferencesWindowStoryboard();

} // namespace app
