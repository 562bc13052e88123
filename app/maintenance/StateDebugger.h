#pragma once

#include "app/services/StateDebuggerProtocol.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace basecore {
class Container;
}
namespace foundation {
class AnyObject;
}
namespace kit {
class ViewController;
}

namespace app {

// The state dump: every service the application container (and, during a meeting, the meeting's
// container) registered with reflection, under its interface's name without "Protocol", and the model of
// every view controller on screen, under its type's name; each as its reflected stored properties' texts.
// A property whose name speaks of a token, password or passcode is written as "<redacted>". The logs
// folder is made when missing; the file is readable by the user only. Main thread only.
class StateDebugger final : public StateDebuggerProtocol {
public:
    using State = std::map<std::string, std::map<std::string, std::string>>;

    // The application's container through its delegate, the logs folder of the platform.
    StateDebugger();
    StateDebugger(std::function<std::shared_ptr<basecore::Container>()> container,
                  std::filesystem::path logsDirectory);

    std::optional<std::string> dumpStateToFile(bool includeTimestamp) override;

    // What a dump holds now.
    State collectState() const;
    static std::vector<std::shared_ptr<kit::ViewController>> getAllViewControllers();
    static std::vector<std::shared_ptr<kit::ViewController>>
    getAllViewControllers(const std::shared_ptr<kit::ViewController>& root);

private:
    void mapObject(State& state, const std::string& key, const foundation::AnyObject& object) const;
    void mapContainer(State& state, const basecore::Container& container) const;

    std::function<std::shared_ptr<basecore::Container>()> _container;
    std::filesystem::path _logsDirectory;
};

} // namespace app
