#include "platform/foundation/LogFile.h"

#include "platform/foundation/FileManager.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <spdlog/details/file_helper.h>
#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/base_sink.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

namespace foundation {

namespace logdetail {
// Defined beside the other spdlog-backed sinks in LogSinks.cpp.
spdlog::details::log_msg spdlogMessage(const LogRecord& record, std::string_view line);
} // namespace logdetail

namespace {

constexpr std::string_view kLogExtension = ".log";
constexpr auto kRetryAfterFailure = std::chrono::minutes(1);

// When the file came to be: its creation date where the file system keeps one, its last change where
// that is earlier (a copied or restored file) or the only date there is.
Clock::time_point creationDateOf(const FileAttributes& attributes)
{
    return attributes.creationDate ? std::min(*attributes.creationDate, attributes.modificationDate)
                                   : attributes.modificationDate;
}

std::string fileStamp(Clock::time_point time)
{
    const std::time_t clock = Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&clock, &local);
    return fmt::format("{:%Y-%m-%d_%H-%M-%S}", local);
}

std::string numberedName(const std::string& name, int number)
{
    if (number == 0)
        return name;
    std::string_view stem(name);
    if (stem.ends_with(kLogExtension))
        stem.remove_suffix(kLogExtension.size());
    return fmt::format("{}-{}{}", stem, number, kLogExtension);
}

} // namespace

// Log file manager --------------------------------------------------------------------------------

LogFileManager::LogFileManager(fs::path logsDirectory, std::string prefix)
    : _logsDirectory(std::move(logsDirectory))
    , _prefix(std::move(prefix))
{
}

std::string LogFileManager::newLogFileName() const
{
    return fmt::format("{}.{}{}", _prefix, fileStamp(Clock::now()), kLogExtension);
}

bool LogFileManager::isLogFile(std::string_view fileName) const
{
    return fileName.size() > _prefix.size() && fileName.starts_with(_prefix) &&
           fileName[_prefix.size()] == '.' && fileName.ends_with(kLogExtension);
}

std::vector<fs::path> LogFileManager::sortedLogFilePaths() const
{
    struct Entry {
        fs::path path;
        Clock::time_point created;
    };
    auto& files = FileManager::defaultManager();
    std::vector<Entry> entries;
    for (const auto& name : files.contentsOfDirectory(_logsDirectory).value_or(std::vector<std::string>{})) {
        if (!isLogFile(name))
            continue;
        auto attributes = files.attributesOfItem(_logsDirectory / name);
        if (!attributes || attributes->type != FileType::regular)
            continue;
        entries.push_back({_logsDirectory / name, creationDateOf(*attributes)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.created != b.created ? a.created > b.created : a.path > b.path;
    });
    std::vector<fs::path> paths;
    for (auto& entry : entries)
        paths.push_back(std::move(entry.path));
    return paths;
}

std::optional<fs::path> LogFileManager::createNewLogFile()
{
    auto& files = FileManager::defaultManager();
    if (!files.createDirectory(_logsDirectory, IntermediateDirectories::create, static_cast<fs::perms>(0700)))
        return std::nullopt;
    const std::string name = newLogFileName();
    if (name.empty() || name.find('/') != std::string::npos)
        return std::nullopt;
    for (int number = 0; number < 1000; ++number) {
        fs::path path = _logsDirectory / numberedName(name, number);
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return std::nullopt;
        }
        ::close(fd);
        deleteOldLogFiles(path);
        return path;
    }
    return std::nullopt;
}

void LogFileManager::deleteOldLogFiles(const fs::path& keep)
{
    if (_maximumNumberOfLogFiles == 0)
        return;
    auto paths = sortedLogFilePaths();
    if (!keep.empty()) {
        // The file just made counts as the newest, whatever the clock of the file system says.
        paths.erase(std::remove(paths.begin(), paths.end(), keep), paths.end());
        paths.insert(paths.begin(), keep);
    }
    for (std::size_t index = _maximumNumberOfLogFiles; index < paths.size(); ++index)
        (void)FileManager::defaultManager().removeItem(paths[index]); // a file that stays is tried next time
}

// File sink ---------------------------------------------------------------------------------------

namespace {

// Writes finished lines to the current file of a log-file manager and begins a new one by age and
// size. spdlog's base sink serialises every call.
class RollingFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    RollingFileSink(std::shared_ptr<LogFileManager> manager, LogFileRolling rolling)
        : _manager(std::move(manager))
        , _rolling(rolling)
    {
        set_pattern("%v");
    }

    std::optional<fs::path> currentPath()
    {
        std::lock_guard lock(mutex_);
        if (!_open)
            return std::nullopt;
        return fs::path(_file.filename());
    }

    void roll()
    {
        std::lock_guard lock(mutex_);
        closeFile();
        _rollRequested = true;
        _retryAfter = {};
    }

    const LogFileManager& manager() const { return *_manager; }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override
    {
        const Clock::time_point lineTime = message.time;
        try {
            if (_open &&
                (lineTime - _fileCreated >= _rolling.frequency || _file.size() >= _rolling.maximumFileSize))
                closeFile();
            if (!_open && !openFile(lineTime))
                return;
            spdlog::memory_buf_t line;
            formatter_->format(message, line);
            _file.write(line);
            _file.flush();
        } catch (const spdlog::spdlog_ex& error) {
            fail(error.what());
        }
    }

    void flush_() override
    {
        try {
            if (_open)
                _file.flush();
        } catch (const spdlog::spdlog_ex& error) {
            fail(error.what());
        }
    }

private:
    void closeFile()
    {
        if (_open)
            _file.close();
        _open = false;
    }

    bool openFile(Clock::time_point lineTime)
    {
        if (std::chrono::steady_clock::now() < _retryAfter)
            return false;
        std::optional<fs::path> path;
        if (!_startChecked && !_rollRequested)
            path = reusableFile(lineTime);
        _startChecked = true;
        if (!path) {
            path = _manager->createNewLogFile();
            _fileCreated = lineTime;
        }
        if (!path) {
            fail("cannot make a log file in " + _manager->logsDirectory().string());
            return false;
        }
        try {
            _file.open(path->string(), false);
        } catch (const spdlog::spdlog_ex& error) {
            fail(error.what());
            return false;
        }
        _open = true;
        _rollRequested = false;
        return true;
    }

    // The newest log file, when the program ran shortly before and left room in it.
    std::optional<fs::path> reusableFile(Clock::time_point lineTime)
    {
        auto paths = _manager->sortedLogFilePaths();
        if (paths.empty())
            return std::nullopt;
        auto attributes = FileManager::defaultManager().attributesOfItem(paths.front());
        if (!attributes || attributes->size >= _rolling.maximumFileSize)
            return std::nullopt;
        const auto created = creationDateOf(*attributes);
        if (lineTime - created >= _rolling.frequency || created > lineTime + std::chrono::minutes(1))
            return std::nullopt;
        _fileCreated = created;
        return paths.front();
    }

    // Said on standard error, never through the log: the log would hand the line back to this sink.
    // The wait is measured on the monotonic clock, so that a clock set back cannot stretch it.
    void fail(const std::string& reason)
    {
        closeFile();
        _retryAfter = std::chrono::steady_clock::now() + kRetryAfterFailure;
        std::fprintf(stderr, "Log file: %s; lines are dropped for a minute\n", reason.c_str());
    }

    std::shared_ptr<LogFileManager> _manager;
    LogFileRolling _rolling;
    spdlog::details::file_helper _file;
    bool _open = false;
    bool _startChecked = false;
    bool _rollRequested = false;
    Clock::time_point _fileCreated;
    std::chrono::steady_clock::time_point _retryAfter;
};

} // namespace

struct FileLogSink::Backend {
    std::shared_ptr<RollingFileSink> sink;
    std::shared_ptr<const LogFormatter> formatter;
};

std::shared_ptr<FileLogSink> FileLogSink::create(std::shared_ptr<LogFileManager> manager,
                                                 LogFileRolling rolling,
                                                 std::shared_ptr<const LogFormatter> formatter)
{
    auto backend = std::make_unique<Backend>();
    backend->sink = std::make_shared<RollingFileSink>(std::move(manager), rolling);
    backend->formatter = formatter ? std::move(formatter) : std::make_shared<const StandardLogFormatter>();
    return std::shared_ptr<FileLogSink>(new FileLogSink(std::move(backend)));
}

FileLogSink::FileLogSink(std::unique_ptr<Backend> backend)
    : _backend(std::move(backend))
{
}
FileLogSink::~FileLogSink() = default;

void FileLogSink::write(const LogRecord& record)
{
    auto line = _backend->formatter->format(record);
    if (!line)
        return;
    _backend->sink->log(logdetail::spdlogMessage(record, *line));
}

void FileLogSink::flush()
{
    _backend->sink->flush();
}
std::optional<fs::path> FileLogSink::currentLogFilePath() const
{
    return _backend->sink->currentPath();
}
void FileLogSink::rollLogFile()
{
    _backend->sink->roll();
}
const LogFileManager& FileLogSink::logFileManager() const
{
    return _backend->sink->manager();
}

std::shared_ptr<FileLogSink> installStandardLogSinks(std::string prefix, LogLevel level,
                                                     ConsoleLogging console)
{
    Log::setLevel(level);
    if (console == ConsoleLogging::standardError)
        Log::addSink(ConsoleLogSink::create());
    auto manager = std::make_shared<LogFileManager>(
        FileManager::defaultManager().url(SearchPathDirectory::logs), std::move(prefix));
    auto sink = FileLogSink::create(std::move(manager));
    Log::addSink(sink);
    return sink;
}

} // namespace foundation
