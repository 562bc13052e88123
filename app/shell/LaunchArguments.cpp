#include "app/shell/LaunchArguments.h"

#include "app/shell/AppDelegate.h"

#include <string_view>

namespace app {

LaunchArguments LaunchArguments::parse(int argc, const char* const* argv)
{
    LaunchArguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == AppDelegate::kFirstTimeMeetingLaunchArgument)
            arguments.firstTimeMeetingLaunch = true;
        else if (argument == AppDelegate::kLaunchHelpersAndQuitArgument)
            arguments.launchHelpersAndQuit = true;
        else if (argument.starts_with('-'))
            arguments.unknownOptions.emplace_back(argument);
        else
            arguments.urls.emplace_back(argument);
    }
    return arguments;
}

} // namespace app
