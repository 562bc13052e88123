#pragma once

#include "platform/foundation/OperatingSystemVersion.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace foundation {

// Facts about this process and the system it runs on. Read from the kernel when first asked; the
// arguments and the executable path do not change afterwards.
class ProcessInfo final {
public:
    static ProcessInfo& processInfo();

    ProcessInfo(const ProcessInfo&) = delete;
    ProcessInfo& operator=(const ProcessInfo&) = delete;

    // The program's argument vector, its argv[0] (the program as it was started) first.
    const std::vector<std::string>& arguments() const { return _arguments; }
    // The environment as it is now (a copy: later changes are not seen).
    std::map<std::string, std::string> environment() const;
    int processIdentifier() const;
    // The installed executable this process runs, as an absolute path. When the file was replaced after
    // the start (an update), the path of the new file, which is what a restart must start.
    const std::filesystem::path& executablePath() const { return _executablePath; }
    // The executable's file name.
    std::string processName() const;
    std::string hostName() const;

    // The kernel's version ("6.1.0-13-amd64" reads 6.1.0), for logs and reports. The app's version
    // branches compare `OperatingSystemVersion::current()` instead.
    OperatingSystemVersion operatingSystemVersion() const { return _operatingSystemVersion; }
    // The distribution's name and the kernel, for logs and reports:
    // "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-13-amd64)".
    const std::string& operatingSystemVersionString() const { return _operatingSystemVersionString; }

private:
    ProcessInfo();
    std::vector<std::string> _arguments;
    std::filesystem::path _executablePath;
    OperatingSystemVersion _operatingSystemVersion;
    std::string _operatingSystemVersionString;
};

} // namespace foundation
