#include "platform/foundation/ProcessInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace foundation {

namespace {

std::vector<std::string> readArguments()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::string::size_type start = 0;
    while (start < contents.size()) {
        auto end = contents.find('\0', start);
        if (end == std::string::npos)
            end = contents.size();
        arguments.push_back(contents.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

std::filesystem::path readExecutablePath()
{
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error).string();
    // The kernel marks an executable that was replaced or removed since the start.
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.size() > kDeleted.size() && path.ends_with(kDeleted))
        path.resize(path.size() - kDeleted.size());
    return path;
}

// "6.1.0-13-amd64" → 6.1.0; missing parts read 0.
OperatingSystemVersion parseKernelRelease(const std::string& release)
{
    std::array<int, 3> parts{};
    std::size_t index = 0;
    for (std::size_t part = 0; part < parts.size() && index < release.size(); ++part) {
        if (!std::isdigit(static_cast<unsigned char>(release[index])))
            break;
        int value = 0;
        while (index < release.size() && std::isdigit(static_cast<unsigned char>(release[index])) &&
               value < 100000)
            value = value * 10 + (release[index++] - '0');
        parts[part] = value;
        if (index < release.size() && release[index] == '.')
            ++index;
        else
            break;
    }
    return {parts[0], parts[1], parts[2]};
}

// The PRETTY_NAME of os-release(5), quotes removed; empty when the file or the key is missing.
std::string distributionName()
{
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream file(path);
        if (!file)
            continue;
        std::string line;
        while (std::getline(file, line)) {
            constexpr std::string_view kKey = "PRETTY_NAME=";
            if (!line.starts_with(kKey))
                continue;
            auto value = line.substr(kKey.size());
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            return value;
        }
        return {};
    }
    return {};
}

} // namespace

ProcessInfo& ProcessInfo::processInfo()
{
    static auto* info = new ProcessInfo; // read once; lives to the end of the process
    return *info;
}

ProcessInfo::ProcessInfo()
    : _arguments(readArguments())
    , _executablePath(readExecutablePath())
{
    struct utsname names {};
    std::string release;
    if (uname(&names) == 0)
        release = names.release;
    _operatingSystemVersion = parseKernelRelease(release);
    auto distribution = distributionName();
    _operatingSystemVersionString =
        distribution.empty() ? "Linux " + release : distribution + " (Linux " + release + ")";
}

std::map<std::string, std::string> ProcessInfo::environment() const
{
    std::map<std::string, std::string> result;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string_view text(*entry);
        auto equals = text.find('=');
        if (equals == std::string_view::npos)
            continue;
        // The first definition wins, as getenv reads it.
        result.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
    }
    return result;
}

int ProcessInfo::processIdentifier() const
{
    return static_cast<int>(getpid());
}

std::string ProcessInfo::processName() const
{
    return _executablePath.filename().string();
}

std::string ProcessInfo::hostName() const
{
    std::array<char, 256> name{};
    if (gethostname(name.data(), name.size() - 1) != 0)
        return {};
    return name.data();
}

} // namespace foundation
