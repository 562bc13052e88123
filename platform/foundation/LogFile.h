#pragma once

#include "platform/foundation/LogSinks.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Names, finds and prunes the log files of one program in one folder. A program that names its files
// its own way derives from it and overrides `newLogFileName` and `isLogFile`; files that `isLogFile`
// refuses (another program's logs in the same folder) are never counted and never deleted.
class LogFileManager {
public:
    // `prefix` names the files: "<prefix>.2026-03-04_13-05-09.log".
    explicit LogFileManager(std::filesystem::path logsDirectory, std::string prefix = "Corvana");
    virtual ~LogFileManager() = default;

    const std::filesystem::path& logsDirectory() const { return _logsDirectory; }
    const std::string& prefix() const { return _prefix; }

    // How many log files are kept, the current one included; 0 keeps all. 5 unless set.
    std::size_t maximumNumberOfLogFiles() const { return _maximumNumberOfLogFiles; }
    void setMaximumNumberOfLogFiles(std::size_t count) { _maximumNumberOfLogFiles = count; }

    virtual std::string newLogFileName() const;
    // True for names that begin with "<prefix>." and end with ".log", compared with case.
    virtual bool isLogFile(std::string_view fileName) const;

    // The log files in the folder, newest first (by creation, else modification time).
    std::vector<std::filesystem::path> sortedLogFilePaths() const;

    // Makes the folder (0700) when it is missing, then an empty new file named by `newLogFileName` (with
    // "-1", "-2", … before ".log" when that name is taken), then deletes the oldest log files beyond the
    // maximum. Absent when the folder or the file cannot be made.
    std::optional<std::filesystem::path> createNewLogFile();
    void deleteOldLogFiles(const std::filesystem::path& keep = {});

private:
    std::filesystem::path _logsDirectory;
    std::string _prefix;
    std::size_t _maximumNumberOfLogFiles = 5;
};

// When a file sink begins a new file.
struct LogFileRolling {
    // A file is used for lines of at most this age (measured from its creation to the line's time).
    std::chrono::seconds frequency = std::chrono::hours(24);
    // A file that has reached this size gets no further lines.
    std::uint64_t maximumFileSize = 1024 * 1024;
};

// Lines to rolling log files. At start it goes on with the newest log file when that is young and small
// enough, else it begins a new one. Each line is flushed as it is written, so a crash loses nothing
// that was logged. A file that cannot be opened costs the lines of one minute and is tried again;
// the sink never logs itself (that would come back to it).
class FileLogSink final : public LogSink {
public:
    static std::shared_ptr<FileLogSink> create(std::shared_ptr<LogFileManager> manager,
                                               LogFileRolling rolling = {},
                                               std::shared_ptr<const LogFormatter> formatter = nullptr);
    ~FileLogSink() override;

    void write(const LogRecord& record) override;
    void flush() override;

    // The file lines go to; absent before the first line, or while no file can be opened.
    std::optional<std::filesystem::path> currentLogFilePath() const;
    // The next line begins a new file, even within the minute after a failure.
    void rollLogFile();
    const LogFileManager& logFileManager() const;

private:
    struct Backend;
    explicit FileLogSink(std::unique_ptr<Backend> backend);
    std::unique_ptr<Backend> _backend;
};

enum class ConsoleLogging { standardError, none };

// The app's standard set-up: lines of `level` and above go to standard error (unless `none`) and to
// files "<prefix>.….log" in the logs folder (daily, at most 1 MiB each, the newest 5 kept). Returns the
// file sink.
std::shared_ptr<FileLogSink> installStandardLogSinks(std::string prefix = "Corvana",
                                                     LogLevel level = LogLevel::info,
                                                     ConsoleLogging console = ConsoleLogging::standardError);

} // namespace foundation
