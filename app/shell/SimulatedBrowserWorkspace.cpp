#include "app/shell/SimulatedBrowserWorkspace.h"

#include "frameworks/simservice/rest/SimRESTService.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace app {

SimulatedBrowserWorkspace::SimulatedBrowserWorkspace(
    std::shared_ptr<common::WorkspaceProtocol> inner,
    std::function<std::shared_ptr<simservice::SimRESTService>()> service, SignedInAccount signedInAccount,
    Deliver deliver)
    : _inner(std::move(inner))
    , _service(std::move(service))
    , _signedInAccount(std::move(signedInAccount))
    , _deliver(std::move(deliver))
{
    foundation::precondition(_inner && _service && _signedInAccount && _deliver,
                             "SimulatedBrowserWorkspace: its inner workspace and hooks");
    static const bool reflected = foundation::reflectClass(
        "SimulatedBrowserWorkspace", foundation::StoredProperties<SimulatedBrowserWorkspace>()
                                         .add("signedInAccount", &SimulatedBrowserWorkspace::_signedInAccount)
                                         .add("deliver", &SimulatedBrowserWorkspace::_deliver));
    (void)reflected;
}

bool SimulatedBrowserWorkspace::open(const foundation::URL& url)
{
    auto service = _service();
    auto consent = service ? service->answerCalendarConsent(url, _signedInAccount()) : std::nullopt;
    if (!consent)
        return _inner->open(url);
    if (consent->redirect)
        landOn(*consent->redirect, redirectDelay);
    if (consent->extensionReport)
        landOn(*consent->extensionReport, extensionReportDelay);
    return true;
}

void SimulatedBrowserWorkspace::landOn(const foundation::URL& url, double delay)
{
    std::weak_ptr<SimulatedBrowserWorkspace> weak = weak_from_this();
    foundation::DispatchQueue::main().asyncAfter(delay, [weak, url] {
        auto self = weak.lock();
        if (!self)
            return;
        if (url.scheme() == "qvxb")
            self->_deliver({url.absoluteString()});
        else
            self->_inner->open(url);
    });
}

} // namespace app
