#include "tests/e2e/support/OutputCheck.h"

#include <map>
#include <sstream>

namespace e2e {

namespace {

// GLib's own form of a message: "(program:pid): Domain-LEVEL **: time: text", the domain's words joined
// by hyphens (GLib-GObject, GLib-GIO, Gtk, Gdk, Pango, Atk).
const std::regex& glibCritical()
{
    static const std::regex pattern(R"(^\([^()]*:\d+\): [A-Za-z][A-Za-z0-9]*(-[A-Za-z0-9]+)*-CRITICAL \*\*)");
    return pattern;
}

// The kit's standard form: "time [thread] -[file function](line) [error] message".
const std::regex& kitError()
{
    static const std::regex pattern(R"(\]\(\d+\) \[error\] )");
    return pattern;
}

// What distinguishes a repeated line: the same text after its time stamps.
std::string withoutTimes(const std::string& line)
{
    static const std::regex times(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}|\d\d:\d\d:\d\d\.\d{3})");
    return std::regex_replace(line, times, "…");
}

} // namespace

bool isFaultLine(const std::string& line)
{
    return line.find("drawing failure") != std::string::npos || std::regex_search(line, glibCritical()) ||
           std::regex_search(line, kitError());
}

std::vector<std::string> unexpectedFaultLines(const std::string& output,
                                              const std::vector<std::regex>& expected)
{
    std::vector<std::string> faults;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!isFaultLine(line))
            continue;
        bool known = false;
        for (const std::regex& pattern : expected)
            if (std::regex_search(line, pattern)) {
                known = true;
                break;
            }
        if (!known)
            faults.push_back(line);
    }
    return faults;
}

std::string describeFaultLines(const std::vector<std::string>& faults, std::size_t lines)
{
    std::vector<std::string> order;
    std::map<std::string, std::pair<std::string, std::size_t>> seen; // by text without times: first, count
    for (const std::string& line : faults) {
        auto [at, fresh] = seen.try_emplace(withoutTimes(line), line, 0);
        if (fresh)
            order.push_back(at->first);
        ++at->second.second;
    }
    std::ostringstream out;
    std::size_t shown = 0;
    for (const std::string& key : order) {
        if (shown++ == lines) {
            out << "  … and " << (order.size() - lines) << " other lines\n";
            break;
        }
        const auto& [first, count] = seen[key];
        out << "  " << first;
        if (count > 1)
            out << "   (" << count << " times)";
        out << "\n";
    }
    return out.str();
}

} // namespace e2e
