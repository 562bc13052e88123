#include "installer/InstallerLog.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/LogSinks.h"
#include "platform/foundation/StandardPaths.h"

#include <chrono>

namespace installer {

namespace {

constexpr std::string_view kPrefix = "CorvanaInstaller.";
constexpr std::string_view kSuffix = ".log";

} // namespace

InstallerLogFileManager::InstallerLogFileManager(std::filesystem::path logsDirectory)
    : LogFileManager(std::move(logsDirectory), "CorvanaInstaller")
{
}

std::string InstallerLogFileManager::logFileName(const std::tm& localTime)
{
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d_%H-%M", &localTime);
    return std::string(kPrefix) + text + std::string(kSuffix);
}

std::string InstallerLogFileManager::newLogFileName() const
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return logFileName(local);
}

bool InstallerLogFileManager::isLogFile(std::string_view fileName) const
{
    // The bare "CorvanaInstaller.log" counts too: its prefix's dot is the suffix's.
    return fileName.size() >= kPrefix.size() - 1 + kSuffix.size() &&
           fileName.starts_with(kPrefix.substr(0, kPrefix.size() - 1)) &&
           fileName[kPrefix.size() - 1] == '.' && fileName.ends_with(kSuffix);
}

void configureInstallerLogging()
{
    foundation::Log::setLevel(foundation::LogLevel::info);
    foundation::Log::addSink(foundation::SystemLogSink::create("corvana-installer"));
    foundation::Log::addSink(foundation::ConsoleLogSink::create());
    auto manager = std::make_shared<InstallerLogFileManager>(foundation::StandardPaths::appLogs());
    manager->setMaximumNumberOfLogFiles(5);
    foundation::LogFileRolling rolling;
    rolling.frequency = std::chrono::hours(24);
    rolling.maximumFileSize = 1024 * 1024;
    foundation::Log::addSink(foundation::FileLogSink::create(manager, rolling));
}

} // namespace installer
