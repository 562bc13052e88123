#pragma once

#include <compare>
#include <string>

namespace foundation {

// A version of the operating system as the app compares it: major, minor and patch numbers.
struct OperatingSystemVersion {
    int majorVersion = 0;
    int minorVersion = 0;
    int patchVersion = 0;

    // The version the app sees. The app's code takes different paths on older and newer systems of the
    // platform it was designed for; here every such branch takes its newest path, so the reported
    // version lies above every version the app tests for. It is not the kernel's version.
    static OperatingSystemVersion current();

    // "14.0.0".
    std::string description() const;

    auto operator<=>(const OperatingSystemVersion&) const = default;
};

// True when the version the app sees is `version` or later.
bool isOperatingSystemAtLeast(OperatingSystemVersion version);

} // namespace foundation
