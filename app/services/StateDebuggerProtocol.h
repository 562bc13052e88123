#pragma once

#include <optional>
#include <string>

namespace app {

// Writes the running application's state (its services and the view models on screen) as JSON into the
// logs folder, for diagnosis. App scope; main thread only.
class StateDebuggerProtocol {
public:
    virtual ~StateDebuggerProtocol() = default;
    // "stateDump.json", or "stateDump-<date and time>.json" with a time stamp; the path written, or none
    // when the file could not be written (logged).
    virtual std::optional<std::string> dumpStateToFile(bool includeTimestamp) = 0;
};

} // namespace app
