#pragma once

// One program under test on a private desktop: started with its arguments, found on the accessibility
// bus, driven by real input and asked to quit as a user's session would.

#include "tests/e2e/support/Accessible.h"
#include "tests/e2e/support/Desktop.h"
#include "tests/e2e/support/XInput.h"

#include <chrono>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace e2e {

class Program final {
public:
    // Connects the test to the desktop's buses and X server; then `start` runs the program.
    explicit Program(Desktop& desktop);
    ~Program();

    bool start(const std::string& path, const std::vector<std::string>& arguments = {});
    pid_t pid() const { return _pid; }
    // Follows a program that another one started (an installer starts Corvana): from now on this
    // object finds and drives that process.
    void follow(pid_t pid) { _pid = pid; }
    // The program's application node on the accessibility bus, waiting for it to register.
    Accessible application();
    // Waits until a showing node with the role and name (or identifier) is there.
    Accessible waitFor(const std::string& role, const std::string& nameOrIdentifier,
                       std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Waits until no showing node with the role and name is left.
    bool waitForGone(const std::string& role, const std::string& nameOrIdentifier,
                     std::chrono::milliseconds limit = std::chrono::seconds(30));
    // A real click at the middle of a node's extents.
    void click(const Accessible& node);
    // While road checks are on (RoadChecks.h), a node `waitFor` finds and a node `click` clicks must show
    // on the screen as well, and the program's output, when it ends, must tell of no fault (OutputCheck.h)
    // but those a road expects: lines in which `pattern` is found.
    void expectInOutput(const std::string& pattern);
    XInput& input() { return *_input; }
    std::string dump();
    std::string log() const; // what the program wrote on its output

    // SIGTERM, as a session ending asks; its exit status when it ended within the limit.
    std::optional<int> terminate(std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    Desktop& _desktop;
    std::unique_ptr<XInput> _input;
    pid_t _pid = -1;
    bool _ended = false;
    std::uintmax_t _logFrom = 0; // where this program's output starts in the desktop's program log
    std::vector<std::regex> _expectedOutput;
    void checkOutput() const;
};

} // namespace e2e
