#pragma once

// What the benchmarks that drive Corvana as a program read of it: its CPU time and memory from /proc.

#include "bench/support/FramesPipe.h"

#include <poll.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// User and system time so far, in clock ticks, from a stat file of /proc (a process's or a thread's).
inline long cpuTicksIn(const std::string& statPath)
{
    std::ifstream in(statPath);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14)
            utime = std::stol(field);
        if (index == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime + stime;
}

// User and system time of the process so far, in clock ticks.
inline long cpuTicks(pid_t pid)
{
    return cpuTicksIn("/proc/" + std::to_string(pid) + "/stat");
}

// Each thread of the process now: its name ("main" for the main thread, whose name is the program's)
// and its user and system time so far, in clock ticks, by thread id.
inline std::map<long, std::pair<std::string, long>> threadTicks(pid_t pid)
{
    std::map<long, std::pair<std::string, long>> threads;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        const long ticks = cpuTicksIn((task.path() / "stat").string());
        const long id = std::atol(task.path().filename().c_str());
        if (ticks >= 0)
            threads[id] = {id == pid ? "main" : name, ticks};
    }
    return threads;
}

// A line of /proc/<pid>/status in KiB ("VmRSS", "VmHWM").
inline long statusKiB(pid_t pid, const std::string& key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0)
            return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

// What Corvana wrote on its CORVANA_FRAMES_FD descriptor: frames of titled windows, frames of other
// windows (menus, popovers) and layout passes.
struct PaintCounts {
    long titledFrames = 0;
    long otherFrames = 0;
    long layoutPasses = 0;
};

// The frames pipe's reading end, read on demand: the counts of what the program wrote on it.
class PaintCounter : public FramesPipe {
public:
    PaintCounter()
        : FramesPipe(true)
    {
    }

    // Reads the counts until `until` (or until the writer is gone).
    PaintCounts drain(std::chrono::steady_clock::time_point until)
    {
        using Clock = std::chrono::steady_clock;
        PaintCounts counts;
        char buffer[4096];
        pollfd waiting{readerDescriptor(), POLLIN, 0};
        while (Clock::now() < until) {
            int left =
                int(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
            if (poll(&waiting, 1, std::max(left, 1)) <= 0)
                continue;
            ssize_t got = read(readerDescriptor(), buffer, sizeof buffer);
            if (got == 0)
                break;
            for (ssize_t i = 0; i < got; ++i) {
                counts.titledFrames += buffer[i] == 'f';
                counts.otherFrames += buffer[i] == 'u';
                counts.layoutPasses += buffer[i] == 'l';
            }
        }
        return counts;
    }
};

// What a program cost over a stretch of time: CPU in per cent of one core, resident memory at the end
// and at its peak, and what it painted meanwhile.
struct ProgramCost {
    double seconds = 0;
    double cpuPercent = 0;
    double residentMiB = 0;
    double peakMiB = 0;
    PaintCounts counts;
    // CPU in per cent of one core by thread name (threads of one name summed), the costliest first;
    // a thread that ended during the measurement is missing.
    std::vector<std::pair<std::string, double>> threads;
};

// Measures the program `pid` for `duration` while `counter` takes in its counts; nothing when the
// program ended before the measurement was over.
inline std::optional<ProgramCost> measure(pid_t pid, PaintCounter& counter, std::chrono::seconds duration)
{
    using Clock = std::chrono::steady_clock;
    const long ticksBefore = cpuTicks(pid);
    const auto threadsBefore = threadTicks(pid);
    const auto start = Clock::now();
    ProgramCost cost;
    cost.counts = counter.drain(start + duration);
    cost.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const long ticksAfter = cpuTicks(pid);
    const auto threadsAfter = threadTicks(pid);
    const long rss = statusKiB(pid, "VmRSS");
    const long peak = statusKiB(pid, "VmHWM");
    if (ticksBefore < 0 || ticksAfter < 0 || rss < 0)
        return std::nullopt;
    const auto percent = [&](long ticks) {
        return 100.0 * double(ticks) / double(sysconf(_SC_CLK_TCK)) / cost.seconds;
    };
    cost.cpuPercent = percent(ticksAfter - ticksBefore);
    std::map<std::string, long> byName;
    for (const auto& [id, thread] : threadsAfter) {
        const auto before = threadsBefore.find(id);
        byName[thread.first] += thread.second - (before == threadsBefore.end() ? 0 : before->second.second);
    }
    for (const auto& [name, ticks] : byName)
        cost.threads.emplace_back(name, percent(ticks));
    std::stable_sort(cost.threads.begin(), cost.threads.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    cost.residentMiB = double(rss) / 1024;
    cost.peakMiB = double(peak) / 1024;
    return cost;
}

} // namespace bench
