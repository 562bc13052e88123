#pragma once

// Where the time of one of Corvana's intervals goes, for the benchmarks that time what a user waits
// for: when each frame of a titled window reached the screen (from CORVANA_FRAMES_FD, read as it
// comes), and the steps of the program's own log between two moments, each with its time.

#include "bench/support/FramesPipe.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace bench {

using WallClock = std::chrono::system_clock;

// The frames pipe's reading end, read by a thread of this process as the bytes come: it writes down
// when each frame of a titled window ("f") reached the screen.
class FrameTimes : public FramesPipe {
public:
    FrameTimes()
        : FramesPipe(false)
    {
        if (*this)
            _reader = std::thread([this] { read(); });
    }
    ~FrameTimes()
    {
        _stop = true;
        closeWriter();
        if (_reader.joinable())
            _reader.join();
    }

    // The first frame of a titled window presented at or after `time`, waiting up to `limit` for it.
    std::optional<WallClock::time_point> firstAfter(WallClock::time_point time,
                                                    std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (true) {
            {
                std::lock_guard lock(_mutex);
                auto found = std::lower_bound(_frames.begin(), _frames.end(), time);
                if (found != _frames.end())
                    return *found;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

private:
    void read()
    {
        char buffer[4096];
        pollfd waiting{readerDescriptor(), POLLIN, 0};
        while (!_stop) {
            if (poll(&waiting, 1, 100) <= 0)
                continue;
            const ssize_t got = ::read(readerDescriptor(), buffer, sizeof buffer);
            if (got <= 0)
                return; // the program ended
            const auto now = WallClock::now();
            if (std::find(buffer, buffer + got, 'f') != buffer + got) {
                std::lock_guard lock(_mutex);
                _frames.push_back(now);
            }
        }
    }

    std::thread _reader;
    std::atomic<bool> _stop = false;
    std::mutex _mutex;
    std::vector<WallClock::time_point> _frames;
};

// One line of Corvana's log: "<yyyy-MM-dd HH:mm:ss.SSS> [thread] -[File function](line) [level] text".
struct LogStep {
    WallClock::time_point time;
    std::string where; // the source file
    std::string text;
};

inline std::optional<LogStep> parseLogLine(const std::string& line)
{
    std::tm local{};
    int milliseconds = 0;
    if (line.size() < 24 ||
        std::sscanf(line.c_str(), "%d-%d-%d %d:%d:%d.%d", &local.tm_year, &local.tm_mon, &local.tm_mday,
                    &local.tm_hour, &local.tm_min, &local.tm_sec, &milliseconds) != 7)
        return std::nullopt;
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == -1)
        return std::nullopt;
    LogStep step;
    step.time = WallClock::from_time_t(seconds) + std::chrono::milliseconds(milliseconds);
    const auto file = line.find(" -[");
    const auto level = line.find(") [", file == std::string::npos ? 0 : file);
    if (file != std::string::npos) {
        const auto end = line.find(' ', file + 3);
        step.where = line.substr(file + 3, end == std::string::npos ? std::string::npos : end - file - 3);
    }
    const auto text = level == std::string::npos ? std::string::npos : line.find("] ", level + 3);
    step.text = text == std::string::npos ? line.substr(24) : line.substr(text + 2);
    return step;
}

inline std::vector<LogStep> logSteps(const std::string& log)
{
    std::vector<LogStep> steps;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (auto step = parseLogLine(line))
            steps.push_back(std::move(*step));
    return steps;
}

inline double secondsBetween(WallClock::time_point from, WallClock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Prints the log's steps from `from` to `to`, each with its time since `from` and the wait before it,
// then `end` with the wait before it; the longest wait is marked, so that a slow interval names its step.
inline void printSteps(const std::vector<LogStep>& steps, WallClock::time_point from,
                       WallClock::time_point to, const std::string& start, const std::string& end)
{
    struct Row {
        double at;
        std::string text;
    };
    std::vector<Row> rows{{0, start}};
    for (const auto& step : steps) {
        if (step.time + std::chrono::milliseconds(1) < from || step.time > to)
            continue;
        std::string text = step.where + ": " + step.text;
        if (text.size() > 110)
            text = text.substr(0, 107) + "...";
        rows.push_back({std::max(0.0, secondsBetween(from, step.time)), text});
    }
    rows.push_back({secondsBetween(from, to), end});
    std::size_t longest = 1;
    for (std::size_t index = 1; index < rows.size(); ++index)
        if (rows[index].at - rows[index - 1].at > rows[longest].at - rows[longest - 1].at)
            longest = index;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const double wait = index == 0 ? 0 : rows[index].at - rows[index - 1].at;
        std::printf("    %7.3f s  (+%.3f)%s %s\n", rows[index].at, wait, index == longest ? " <<" : "   ",
                    rows[index].text.c_str());
    }
}

} // namespace bench
