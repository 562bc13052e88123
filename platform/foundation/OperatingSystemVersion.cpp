#include "platform/foundation/OperatingSystemVersion.h"

#include <fmt/format.h>

namespace foundation {

OperatingSystemVersion OperatingSystemVersion::current()
{
    return OperatingSystemVersion{14, 0, 0};
}

std::string OperatingSystemVersion::description() const
{
    return fmt::format("{}.{}.{}", majorVersion, minorVersion, patchVersion);
}

bool isOperatingSystemAtLeast(OperatingSystemVersion version)
{
    return OperatingSystemVersion::current() >= version;
}

} // namespace foundation
