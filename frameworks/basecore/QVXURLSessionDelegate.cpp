#include "frameworks/basecore/QVXURLSessionDelegate.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace basecore {

void InsecureAllowedService::allowInsecure(std::string host)
{
    std::lock_guard lock(_mutex);
    _hosts.insert(std::move(host));
}

bool InsecureAllowedService::isInsecureAllowed(std::string_view host) const
{
    std::lock_guard lock(_mutex);
    return _hosts.find(host) != _hosts.end();
}

QVXURLSessionDelegate::QVXURLSessionDelegate(std::shared_ptr<InsecureAllowedService> insecureAllowedService)
    : _insecureAllowedService(std::move(insecureAllowedService))
{
    foundation::precondition(_insecureAllowedService != nullptr,
                             "QVXURLSessionDelegate needs its insecure-host list");
}

foundation::URLSessionAuthChallengeDisposition
QVXURLSessionDelegate::didReceiveChallenge(const foundation::URLProtectionSpace& space)
{
    if (_insecureAllowedService->isInsecureAllowed(space.host)) {
        std::lock_guard lock(_mutex);
        if (_reported.insert(space.host).second)
            LOG_WARNING(
                "{} is listed as allowed without certificate checks; its certificate is checked all the same",
                space.host);
    }
    return foundation::URLSessionAuthChallengeDisposition::performDefaultHandling;
}

} // namespace basecore
