#pragma once

namespace common {

// Quits the program (the app, or the helper its own way).
class ApplicationControlProtocol {
public:
    virtual ~ApplicationControlProtocol() = default;
    virtual void quitApplication() = 0;
};

} // namespace common
