#pragma once

#include "platform/foundation/URLSession.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace basecore {

// The hosts a developer set-up asks to reach without certificate checks (a test server with a
// self-signed certificate). The list is kept and reported, but the session never skips a check: a
// server must present a certificate the system trusts.
class InsecureAllowedService final {
public:
    InsecureAllowedService() = default;

    void allowInsecure(std::string host);
    bool isInsecureAllowed(std::string_view host) const;

private:
    mutable std::mutex _mutex;
    std::set<std::string, std::less<>> _hosts;
};

// The delegate of the REST client's URL session: every server's certificate and host name are checked
// by the system; for a host on the insecure list it logs once that the checks stay on, so a developer
// sees why the server is refused.
class QVXURLSessionDelegate final : public foundation::URLSessionDelegate {
public:
    explicit QVXURLSessionDelegate(std::shared_ptr<InsecureAllowedService> insecureAllowedService);

    foundation::URLSessionAuthChallengeDisposition
    didReceiveChallenge(const foundation::URLProtectionSpace& space) override;

private:
    std::shared_ptr<InsecureAllowedService> _insecureAllowedService;
    std::mutex _mutex;
    std::set<std::string> _reported;
};

} // namespace basecore
