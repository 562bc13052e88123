#pragma once

// What the benchmarks that drive Corvana as a program read of it: its CPU time and memory from /proc.

#include <poll.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace bench {

// User and system time of the process so far, in clock ticks.
inline long cpuTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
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

// Reads the counts from the non-blocking reading end `fd` until `until` (or until the writer is gone).
inline PaintCounts drainPaintCounts(int fd, std::chrono::steady_clock::time_point until)
{
    using Clock = std::chrono::steady_clock;
    PaintCounts counts;
    char buffer[4096];
    pollfd waiting{fd, POLLIN, 0};
    while (Clock::now() < until) {
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
        if (poll(&waiting, 1, std::max(left, 1)) <= 0)
            continue;
        ssize_t got = read(fd, buffer, sizeof buffer);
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

} // namespace bench
