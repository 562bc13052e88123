#pragma once

#include <map>
#include <string>

namespace app {

// The user-session manager's handling of a single-sign-on answer that came back as a URL.
class SSOResponseHandlerProtocol {
public:
    virtual ~SSOResponseHandlerProtocol() = default;
    virtual void handleSSOResponseParams(const std::map<std::string, std::string>& params) = 0;
};

} // namespace app
