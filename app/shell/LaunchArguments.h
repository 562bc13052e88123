#pragma once

#include <string>
#include <vector>

namespace app {

// What the program's arguments ask for. Arguments that start with "-" are options: the two that the
// application delegate honours ("-firstTimeMeetingLaunch", "-launchHelpersAndQuit"), matched exactly,
// and unknown ones, which are ignored. Every other argument is a URL to open (the desktop entry for the
// qvxb scheme passes one).
struct LaunchArguments {
    std::vector<std::string> urls;
    std::vector<std::string> unknownOptions;
    bool firstTimeMeetingLaunch = false;
    // A launch that configures and starts the helper applications and quits. It takes no part in the
    // one-Corvana-per-session hand-over: it does its job whether or not a Corvana runs.
    bool launchHelpersAndQuit = false;

    // `argv[0]`, the program, is skipped.
    static LaunchArguments parse(int argc, const char* const* argv);
};

} // namespace app
