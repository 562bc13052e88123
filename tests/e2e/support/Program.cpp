#include "tests/e2e/support/Program.h"

#include "tests/e2e/support/OutputCheck.h"
#include "tests/e2e/support/RoadChecks.h"

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

Program::Program(Desktop& desktop)
    : _desktop(desktop)
{
    setenv("DISPLAY", desktop.display().c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", desktop.busAddress().c_str(), 1);
    connectToAccessibilityBus();
    _input = std::make_unique<XInput>(desktop.display());
}

Program::~Program()
{
    if (_pid > 0 && !_ended)
        Desktop::stop(_pid);
    checkOutput();
}

bool Program::start(const std::string& path, const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::error_code unknown;
    _logFrom = std::filesystem::file_size(_desktop.folder() / "program.log", unknown);
    if (unknown)
        _logFrom = 0;
    _pid = _desktop.spawn(argv, _desktop.folder() / "program.log");
    return _pid > 0;
}

Accessible Program::application()
{
    Accessible found;
    waitUntil([&] { return bool(found = Accessible::application(_pid)); });
    return found;
}

Accessible Program::waitFor(const std::string& role, const std::string& nameOrIdentifier,
                            std::chrono::milliseconds limit)
{
    Accessible found;
    waitUntil(
        [&] {
            auto app = Accessible::application(_pid);
            return bool(found = app.find(role, nameOrIdentifier));
        },
        limit);
    if (found && roadChecksOn())
        checkShownOnScreen(_desktop.display(), found, "what the road waited for", _desktop.folder());
    return found;
}

bool Program::waitForGone(const std::string& role, const std::string& nameOrIdentifier,
                          std::chrono::milliseconds limit)
{
    return waitUntil([&] { return !Accessible::application(_pid).find(role, nameOrIdentifier); }, limit);
}

void Program::click(const Accessible& node)
{
    // A control still on the move (sliding into view, laid out anew) is clicked where it comes to rest,
    // as a user aims at where it stops. The places read are the program's accessibility snapshot, which
    // it brings up to date 50 ms after a frame it painted (platform/display/AccessibleCanvas.cpp), later
    // on a busy machine: two looks 50 ms apart can read one snapshot of a control still sliding. So the
    // control is at rest once its place has held over three more looks (150 ms, two refreshes or more
    // of a sliding control's snapshot while the program keeps up).
    constexpr int kLooksAtRest = 3;
    auto rect = node.extents();
    for (int look = 0, still = 0; look < 40 && still < kLooksAtRest; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto now = node.extents();
        if (now.empty())
            break; // gone: the click goes where it was last seen
        still = now == rect ? still + 1 : 0;
        rect = now;
    }
    if (roadChecksOn())
        checkShownOnScreen(_desktop.display(), node, "what the road clicks", _desktop.folder());
    _input->click(rect.centerX(), rect.centerY());
}

std::string Program::dump()
{
    return Accessible::application(_pid).dump();
}

std::string Program::log() const
{
    std::ifstream in(_desktop.folder() / "program.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Program::expectInOutput(const std::string& pattern)
{
    _expectedOutput.emplace_back(pattern);
}

void Program::checkOutput() const
{
    if (_pid <= 0 || !roadChecksOn())
        return;
    const std::string output = log();
    std::vector<std::regex> expected = linesEveryRoadExpects();
    expected.insert(expected.end(), _expectedOutput.begin(), _expectedOutput.end());
    const auto faults =
        unexpectedFaultLines(output.substr(std::min<std::size_t>(_logFrom, output.size())), expected);
    if (!faults.empty())
        reportRoadProblem("The program's output tells of faults the road did not expect (" +
                          (_desktop.folder() / "program.log").string() + "):\n" + describeFaultLines(faults));
}

std::optional<int> Program::terminate(std::chrono::milliseconds limit)
{
    if (_pid <= 0 || _ended)
        return std::nullopt;
    kill(_pid, SIGTERM);
    auto status = Desktop::waitForExit(_pid, limit);
    _ended = status.has_value();
    return status;
}

} // namespace e2e
