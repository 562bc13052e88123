#pragma once

#include <filesystem>

namespace foundation {

// The desktop's folders for the running user, each read from its XDG variable (or HOME) at every call,
// so tests can point them at a temporary home. A variable that is unset, empty or not an absolute path
// falls back to the XDG default under the home folder.
namespace StandardPaths {

std::filesystem::path home();
std::filesystem::path configHome(); // $XDG_CONFIG_HOME, ~/.config
std::filesystem::path dataHome();   // $XDG_DATA_HOME, ~/.local/share
std::filesystem::path stateHome();  // $XDG_STATE_HOME, ~/.local/state
std::filesystem::path cacheHome();  // $XDG_CACHE_HOME, ~/.cache

// Corvana's own folders inside them.
std::filesystem::path appConfig();       // settings: .../corvana
std::filesystem::path appData();         // Application Support: .../corvana
std::filesystem::path appCache();        // Caches/<bundle id>: .../corvana
std::filesystem::path appLogs();         // Logs/Corvana: $XDG_STATE_HOME/corvana/logs
std::filesystem::path appCrashReports(); // crash reports: $XDG_STATE_HOME/corvana/crashes

} // namespace StandardPaths

} // namespace foundation
