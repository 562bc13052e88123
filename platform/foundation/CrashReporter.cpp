#include "platform/foundation/CrashReporter.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/StandardPaths.h"
#include "platform/foundation/Thread.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>
#include <typeinfo>

namespace foundation {

namespace {

constexpr const char* kFirstLine = "Corvana crash report";
constexpr const char* kReportExtension = ".crash";
constexpr std::size_t kMaximumFrames = 64;
constexpr std::size_t kReasonLength = 767;

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::size_t kSignalCount = sizeof(kFatalSignals) / sizeof(kFatalSignals[0]);

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    default:
        return "unknown";
    }
}

// Text into a fixed buffer, always terminated, cut where it does not fit. Async-signal-safe.
struct FixedText {
    char* data;
    std::size_t capacity; // bytes, the terminator included
    std::size_t length = 0;

    void append(const char* text, std::size_t size)
    {
        const std::size_t room = capacity - 1 - length;
        const std::size_t count = size < room ? size : room;
        std::memcpy(data + length, text, count);
        length += count;
        data[length] = '\0';
    }
    void append(const char* text) { append(text, std::strlen(text)); }
    void appendUnsigned(unsigned long long value, unsigned base = 10, std::size_t minimumDigits = 1)
    {
        char digits[24];
        std::size_t count = 0;
        do {
            const unsigned digit = static_cast<unsigned>(value % base);
            digits[count++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
            value /= base;
        } while (value != 0 && count < sizeof(digits));
        while (count < minimumDigits && count < sizeof(digits))
            digits[count++] = '0';
        while (count > 0)
            append(&digits[--count], 1);
    }
};

// The UTC calendar date and time of a count of seconds since 1970, without the C library's time
// functions, none of which may be called from a signal handler. Days to civil date as in H. Hinnant's
// well-known algorithm.
void appendUTCTime(FixedText& out, long long seconds)
{
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long yearStart = static_cast<long long>(yearOfEra) + era * 400;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const unsigned month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long long year = yearStart + (month <= 2 ? 1 : 0);
    out.appendUnsigned(static_cast<unsigned long long>(year < 0 ? 0 : year), 10, 4);
    out.append("-");
    out.appendUnsigned(month, 10, 2);
    out.append("-");
    out.appendUnsigned(day, 10, 2);
    out.append(" ");
    out.appendUnsigned(static_cast<unsigned long long>(rest / 3600), 10, 2);
    out.append(":");
    out.appendUnsigned(static_cast<unsigned long long>(rest % 3600 / 60), 10, 2);
    out.append(":");
    out.appendUnsigned(static_cast<unsigned long long>(rest % 60), 10, 2);
    out.append(" UTC");
}

void writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}
void writeText(int fd, const char* text)
{
    writeAll(fd, text, std::strlen(text));
}
void writeBounded(int fd, const char* text, std::size_t capacity)
{
    writeAll(fd, text, ::strnlen(text, capacity));
}

// Control characters become spaces, and the text is cut to `maximum` bytes on a character boundary,
// so that nothing a caller passes can write a line of the report or end it in half a character.
std::string sanitized(std::string_view text, std::size_t maximum)
{
    std::string out(text.substr(0, maximum));
    if (text.size() > maximum) {
        std::size_t end = out.size();
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        out.resize(end);
    }
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            c = ' ';
    }
    return out;
}

std::string utcStamp(std::time_t time, const char* format)
{
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[64];
    std::strftime(text, sizeof(text), format, &parts);
    return text;
}

} // namespace

// Everything the handlers read lives in fixed buffers here, written before a crash (under `mutex`,
// which only the writers take) and read by the handler without a lock: a crash in the middle of a
// write may leave that one value or line torn, never the report unterminated.
struct CrashReporter::State {
    struct Key {
        char key[kMaximumKeyLength + 1] = {};
        char value[kMaximumValueLength + 1] = {};
        std::atomic<bool> used{false};
        std::atomic<bool> hasValue{false};
    };
    struct Line {
        char text[kMaximumLineLength + 1] = {};
    };

    explicit State(std::filesystem::path folder)
        : folder(std::move(folder))
    {
    }

    const std::filesystem::path folder;
    mutable std::mutex mutex;
    std::weak_ptr<CrashReporterDelegate> delegate;
    bool started = false;
    std::filesystem::path reportPath;

    // Read by the handlers.
    int folderDescriptor = -1;
    char reportName[96] = {};
    char identifier[64] = {};
    Key keys[kMaximumCustomKeys];
    Line lines[kLogLines];
    std::atomic<std::uint64_t> lineCount{0};

    ~State()
    {
        if (folderDescriptor >= 0)
            ::close(folderDescriptor);
    }
};

namespace {

// The handlers' side: which reporter writes, and what was installed before them.
std::atomic<CrashReporter::State*> gActive{nullptr};
std::atomic<bool> gReportWritten{false};
std::mutex gInstallMutex;
bool gInstalled = false;
struct sigaction gPrevious[kSignalCount];
std::terminate_handler gPreviousTerminate = nullptr;
// Where the handlers run when the main thread's stack is what overflowed, unless a stack of the kind is
// there already (the address sanitizer brings one).
alignas(16) char gAlternateStack[64 * 1024];

void restorePrevious(int signal)
{
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        if (kFatalSignals[i] == signal)
            ::sigaction(signal, &gPrevious[i], nullptr);
    }
}

// The one report of this run. Async-signal-safe: open(2), write(2), close(2), clock_gettime(2), and the
// backtrace functions, which were loaded at start.
void writeReport(const CrashReporter::State& state, const char* reason)
{
    if (state.folderDescriptor < 0 || gReportWritten.exchange(true))
        return;
    const int fd = ::openat(state.folderDescriptor, state.reportName,
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    char buffer[256];
    FixedText line{buffer, sizeof(buffer)};
    line.append(kFirstLine);
    line.append("\nidentifier: ");
    line.append(state.identifier);
    line.append("\n");
    timespec now{};
    if (::clock_gettime(CLOCK_REALTIME, &now) == 0) {
        line.append("time: ");
        appendUTCTime(line, now.tv_sec);
        line.append("\n");
    }
    writeAll(fd, line.data, line.length);
    writeText(fd, "reason: ");
    writeText(fd, reason);
    writeText(fd, "\n");
    for (const auto& key : state.keys) {
        if (!key.used.load(std::memory_order_acquire) || !key.hasValue.load(std::memory_order_acquire))
            continue;
        writeText(fd, "key: ");
        writeBounded(fd, key.key, sizeof(key.key));
        writeText(fd, "\t");
        writeBounded(fd, key.value, sizeof(key.value));
        writeText(fd, "\n");
    }
    const std::uint64_t count = state.lineCount.load(std::memory_order_acquire);
    const std::uint64_t first = count > CrashReporter::kLogLines ? count - CrashReporter::kLogLines : 0;
    for (std::uint64_t i = first; i < count; ++i) {
        writeText(fd, "log: ");
        const auto& kept = state.lines[i % CrashReporter::kLogLines];
        writeBounded(fd, kept.text, sizeof(kept.text));
        writeText(fd, "\n");
    }
    writeText(fd, "backtrace:\n");
    void* frames[kMaximumFrames];
    const int frameCount = ::backtrace(frames, static_cast<int>(kMaximumFrames));
    if (frameCount > 0)
        ::backtrace_symbols_fd(frames, frameCount, fd);
    ::fsync(fd);
    ::close(fd);
}

void onFatalSignal(int signal, siginfo_t* info, void* /*context*/)
{
    const int savedErrno = errno;
    if (auto* state = gActive.load(std::memory_order_acquire)) {
        char buffer[96];
        FixedText reason{buffer, sizeof(buffer)};
        reason.append("signal ");
        reason.appendUnsigned(static_cast<unsigned>(signal));
        reason.append(" (");
        reason.append(signalName(signal));
        reason.append(")");
        if (info && info->si_code > 0 && (signal == SIGSEGV || signal == SIGBUS)) {
            reason.append(" at 0x");
            reason.appendUnsigned(reinterpret_cast<std::uintptr_t>(info->si_addr), 16);
        }
        writeReport(*state, reason.data);
    }
    // The program ends as it would have without this handler: the one before it (the default action,
    // or a sanitizer's) gets the signal. A fault comes again when the instruction runs again; a signal
    // sent with kill, raise or abort is sent again, and arrives once this handler has returned.
    restorePrevious(signal);
    if (!info || info->si_code <= 0)
        ::raise(signal);
    errno = savedErrno;
}

// An exception nobody caught, or std::terminate called. Not a signal handler: naming the exception may
// allocate, but the report is written as from a signal.
void onTerminate()
{
    if (auto* state = gActive.load(std::memory_order_acquire)) {
        static char buffer[kReasonLength + 1];
        FixedText reason{buffer, sizeof(buffer)};
        const std::type_info* type = abi::__cxa_current_exception_type();
        if (!type) {
            reason.append("terminate without an exception");
        } else {
            reason.append("exception ");
            int status = 0;
            char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
            reason.append(status == 0 && demangled ? demangled : type->name());
            std::free(demangled);
            try {
                throw;
            } catch (const std::exception& exception) {
                reason.append(": ");
                reason.append(sanitized(exception.what(), kReasonLength).c_str());
            } catch (...) {
            }
        }
        writeReport(*state, reason.data);
    }
    if (gPreviousTerminate)
        gPreviousTerminate();
    std::abort();
}

void installHandlers()
{
    std::lock_guard lock(gInstallMutex);
    if (gInstalled)
        return;
    // backtrace loads the unwinder on its first call, which allocates: done here, never in a handler.
    // One frame is enough for that; each further frame reads the unwind tables of another function,
    // pages of the program that start-up would otherwise not touch.
    void* frames[1];
    ::backtrace(frames, 1);
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t stack{};
        stack.ss_sp = gAlternateStack;
        stack.ss_size = sizeof(gAlternateStack);
        ::sigaltstack(&stack, nullptr);
    }
    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignalCount; ++i)
        ::sigaction(kFatalSignals[i], &action, &gPrevious[i]);
    gPreviousTerminate = std::set_terminate(onTerminate);
    gInstalled = true;
}

void uninstallHandlers()
{
    std::lock_guard lock(gInstallMutex);
    if (!gInstalled)
        return;
    for (std::size_t i = 0; i < kSignalCount; ++i)
        ::sigaction(kFatalSignals[i], &gPrevious[i], nullptr);
    std::set_terminate(gPreviousTerminate);
    gPreviousTerminate = nullptr;
    gInstalled = false;
}

std::set<std::string> readReportedList(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    std::ifstream in(folder / CrashReporter::kReportedListName);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty())
            names.insert(line);
    }
    return names;
}

bool writeReportedList(const std::filesystem::path& folder, const std::set<std::string>& names)
{
    const auto path = folder / CrashReporter::kReportedListName;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    std::string text;
    for (const auto& name : names)
        text += name + "\n";
    writeAll(fd, text.data(), text.size());
    return ::close(fd) == 0;
}

struct ReportFile {
    std::filesystem::path path;
    std::filesystem::file_time_type modified;
};

// The reports in the folder, oldest first.
std::vector<ReportFile> listReports(const std::filesystem::path& folder)
{
    std::vector<ReportFile> reports;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const auto& entry = *it;
        std::error_code entryError;
        if (entry.path().extension() != kReportExtension || !entry.is_regular_file(entryError) ||
            entry.is_symlink(entryError))
            continue;
        const auto modified = entry.last_write_time(entryError);
        if (!entryError)
            reports.push_back({entry.path(), modified});
    }
    std::sort(reports.begin(), reports.end(), [](const ReportFile& a, const ReportFile& b) {
        return a.modified != b.modified ? a.modified < b.modified : a.path.filename() < b.path.filename();
    });
    return reports;
}

} // namespace

CrashReporter& CrashReporter::shared()
{
    static auto* reporter =
        new CrashReporter(StandardPaths::appCrashReports()); // lives as long as its handlers
    return *reporter;
}

CrashReporter::CrashReporter(std::filesystem::path folder)
    : _state(std::make_shared<State>(std::move(folder)))
{
}

CrashReporter::~CrashReporter()
{
    State* expected = _state.get();
    if (gActive.compare_exchange_strong(expected, nullptr))
        uninstallHandlers();
}

const std::filesystem::path& CrashReporter::folder() const
{
    return _state->folder;
}

void CrashReporter::setDelegate(std::weak_ptr<CrashReporterDelegate> delegate)
{
    std::lock_guard lock(_state->mutex);
    _state->delegate = std::move(delegate);
}

void CrashReporter::start()
{
    bool firstStart = false;
    {
        std::lock_guard lock(_state->mutex);
        if (!_state->started) {
            _state->started = true;
            firstStart = true;
            const auto& folder = _state->folder;
            std::error_code error;
            std::filesystem::create_directories(folder, error);
            struct stat status {};
            if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
                status.st_uid != ::geteuid()) {
                LOG_ERROR("Crash reports cannot be kept in {}: it is not a folder of this user",
                          folder.string());
            } else if (::chmod(folder.c_str(), 0700) != 0 ||
                       (_state->folderDescriptor =
                            ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW)) < 0) {
                LOG_ERROR("Crash reports cannot be kept in {}: {}", folder.string(), std::strerror(errno));
            } else {
                const std::time_t now = std::time(nullptr);
                const std::string identifier =
                    utcStamp(now, "%Y%m%dT%H%M%SZ") + "-" + std::to_string(static_cast<long>(::getpid()));
                const std::string name = identifier + kReportExtension;
                std::strncpy(_state->identifier, identifier.c_str(), sizeof(_state->identifier) - 1);
                std::strncpy(_state->reportName, name.c_str(), sizeof(_state->reportName) - 1);
                _state->reportPath = folder / name;
            }
        }
    }
    if (firstStart && _state->folderDescriptor >= 0) {
        // Only the newest reports stay, and the list of those handed over names no others.
        auto reports = listReports(_state->folder);
        if (reports.size() > kKeptReports) {
            for (std::size_t i = 0; i < reports.size() - kKeptReports; ++i) {
                std::error_code error;
                std::filesystem::remove(reports[i].path, error);
            }
            reports.erase(reports.begin(), reports.end() - kKeptReports);
            auto reported = readReportedList(_state->folder);
            std::erase_if(reported, [&](const std::string& name) {
                return std::none_of(reports.begin(), reports.end(),
                                    [&](const ReportFile& report) { return report.path.filename() == name; });
            });
            writeReportedList(_state->folder, reported);
        }
        gReportWritten.store(false);
        gActive.store(_state.get(), std::memory_order_release);
        installHandlers();
    }
    std::shared_ptr<CrashReporterDelegate> delegate;
    {
        std::lock_guard lock(_state->mutex);
        delegate = _state->delegate.lock();
    }
    if (!delegate)
        return;
    // The delegate is told away from the caller's thread, as the facade expects; the thread holds the
    // state, not the reporter.
    std::thread([state = _state] {
        setCurrentThreadName("crash report");
        takeReport(*state);
    }).detach();
}

bool CrashReporter::isStarted() const
{
    std::lock_guard lock(_state->mutex);
    return _state->started;
}

std::filesystem::path CrashReporter::reportPath() const
{
    std::lock_guard lock(_state->mutex);
    return _state->reportPath;
}

void CrashReporter::setCustomKey(std::string_view key, std::optional<std::string_view> value)
{
    const std::string cleanKey = sanitized(key, kMaximumKeyLength);
    std::lock_guard lock(_state->mutex);
    State::Key* slot = nullptr;
    for (auto& candidate : _state->keys) {
        if (candidate.used.load() && cleanKey == candidate.key) {
            slot = &candidate;
            break;
        }
    }
    if (!slot) {
        if (!value)
            return;
        for (auto& candidate : _state->keys) {
            if (!candidate.used.load()) {
                slot = &candidate;
                std::memset(slot->key, 0, sizeof(slot->key));
                std::memcpy(slot->key, cleanKey.data(), cleanKey.size());
                break;
            }
        }
        if (!slot) {
            LOG_WARNING("A crash report carries at most {} keys; {} is left out", kMaximumCustomKeys,
                        cleanKey);
            return;
        }
    }
    slot->hasValue.store(false, std::memory_order_release);
    if (value) {
        const std::string cleanValue = sanitized(*value, kMaximumValueLength);
        std::memset(slot->value, 0, sizeof(slot->value));
        std::memcpy(slot->value, cleanValue.data(), cleanValue.size());
        slot->hasValue.store(true, std::memory_order_release);
    }
    slot->used.store(true, std::memory_order_release);
}

std::optional<std::string> CrashReporter::customKey(std::string_view key) const
{
    std::lock_guard lock(_state->mutex);
    for (const auto& candidate : _state->keys) {
        if (candidate.used.load() && key == candidate.key)
            return candidate.hasValue.load() ? std::optional<std::string>(candidate.value) : std::nullopt;
    }
    return std::nullopt;
}

void CrashReporter::log(std::string_view line)
{
    const std::string clean = sanitized(line, kMaximumLineLength);
    std::lock_guard lock(_state->mutex);
    const std::uint64_t index = _state->lineCount.load(std::memory_order_relaxed);
    auto& slot = _state->lines[index % kLogLines];
    std::memset(slot.text, 0, sizeof(slot.text));
    std::memcpy(slot.text, clean.data(), clean.size());
    _state->lineCount.store(index + 1, std::memory_order_release);
}

std::vector<std::string> CrashReporter::recentLogLines() const
{
    std::lock_guard lock(_state->mutex);
    const std::uint64_t count = _state->lineCount.load();
    const std::uint64_t first = count > kLogLines ? count - kLogLines : 0;
    std::vector<std::string> lines;
    for (std::uint64_t i = first; i < count; ++i)
        lines.emplace_back(_state->lines[i % kLogLines].text);
    return lines;
}

std::optional<CrashReport> CrashReporter::takeReportOfPreviousRun()
{
    return takeReport(*_state);
}

std::optional<CrashReport> CrashReporter::takeReport(State& state)
{
    std::optional<CrashReport> found;
    std::shared_ptr<CrashReporterDelegate> delegate;
    {
        std::lock_guard lock(state.mutex);
        const auto& folder = state.folder;
        auto reported = readReportedList(folder);
        const std::size_t reportedBefore = reported.size();
        const auto reports = listReports(folder);
        for (auto it = reports.rbegin(); it != reports.rend() && !found; ++it) {
            const std::string name = it->path.filename().string();
            if (it->path == state.reportPath || reported.count(name))
                continue;
            found = readReport(it->path);
            reported.insert(name); // one that cannot be read is not tried again either
            if (!found)
                LOG_WARNING("Passing over {}: it is no crash report that can be read", it->path.string());
        }
        if (reported.size() != reportedBefore && !writeReportedList(folder, reported))
            LOG_WARNING("Could not note in {} which crash reports were seen", folder.string());
        delegate = state.delegate.lock();
    }
    if (found && delegate)
        delegate->crashReporterDidFindReportOfPreviousRun(*found);
    return found;
}

std::optional<CrashReport> CrashReporter::readReport(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line) || line != kFirstLine)
        return std::nullopt;
    CrashReport report;
    report.path = path;
    bool inBacktrace = false;
    auto field = [&line](std::string_view prefix) -> std::optional<std::string> {
        if (line.compare(0, prefix.size(), prefix) != 0)
            return std::nullopt;
        return line.substr(prefix.size());
    };
    while (std::getline(in, line)) {
        if (inBacktrace) {
            if (!line.empty())
                report.backtrace.push_back(line);
        } else if (line == "backtrace:") {
            inBacktrace = true;
        } else if (auto value = field("identifier: ")) {
            report.identifier = *value;
        } else if (auto value = field("time: ")) {
            report.crashTime = *value;
        } else if (auto value = field("reason: ")) {
            report.reason = *value;
        } else if (auto value = field("key: ")) {
            const auto tab = value->find('\t');
            if (tab != std::string::npos)
                report.customKeys.emplace_back(value->substr(0, tab), value->substr(tab + 1));
        } else if (auto value = field("log: ")) {
            report.logLines.push_back(*value);
        }
    }
    if (report.identifier.empty())
        return std::nullopt;
    return report;
}

} // namespace foundation
