#pragma once

#include "platform/foundation/LogFile.h"

#include <ctime>
#include <string>
#include <string_view>

namespace installer {

// The installer's log files: "CorvanaInstaller.<yyyy-MM-dd_HH-mm>.log" (24-hour clock, local time),
// beside the application's own files, which it never counts or deletes.
class InstallerLogFileManager final : public foundation::LogFileManager {
public:
    explicit InstallerLogFileManager(std::filesystem::path logsDirectory);
    std::string newLogFileName() const override;
    bool isLogFile(std::string_view fileName) const override;

    static std::string logFileName(const std::tm& localTime);
};

// Lines of info and above go to the system log, standard error and the installer's log files in the
// logs folder (a new file daily or past 1 MiB, the newest 5 kept).
void configureInstallerLogging();

} // namespace installer
