#include "platform/foundation/StandardPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace foundation::StandardPaths {

namespace {

constexpr const char* kAppFolder = "corvana";

std::filesystem::path absoluteFromEnvironment(const char* variable)
{
    const char* value = std::getenv(variable);
    if (!value || !*value)
        return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path xdgFolder(const char* variable, const char* fallbackUnderHome)
{
    if (auto path = absoluteFromEnvironment(variable); !path.empty())
        return path;
    return home() / fallbackUnderHome;
}

} // namespace

std::filesystem::path home()
{
    if (auto path = absoluteFromEnvironment("HOME"); !path.empty())
        return path;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/tmp";
}

std::filesystem::path configHome()
{
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}
std::filesystem::path dataHome()
{
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}
std::filesystem::path stateHome()
{
    return xdgFolder("XDG_STATE_HOME", ".local/state");
}
std::filesystem::path cacheHome()
{
    return xdgFolder("XDG_CACHE_HOME", ".cache");
}

std::filesystem::path appConfig()
{
    return configHome() / kAppFolder;
}
std::filesystem::path appData()
{
    return dataHome() / kAppFolder;
}
std::filesystem::path appCache()
{
    return cacheHome() / kAppFolder;
}
std::filesystem::path appLogs()
{
    return stateHome() / kAppFolder / "logs";
}
std::filesystem::path appCrashReports()
{
    return stateHome() / kAppFolder / "crashes";
}

} // namespace foundation::StandardPaths
