#include "frameworks/common/SignInStateMonitor.h"

#include "frameworks/basecore/UserSessionProtocol.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/UserDefaults.h"

namespace common {

std::shared_ptr<SignInStateMonitor>
SignInStateMonitor::create(std::shared_ptr<basecore::UserSessionProtocol> userSession,
                           std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager)
{
    auto monitor =
        std::make_shared<SignInStateMonitor>(std::move(userSession), std::move(interAppCommunicationManager));
    monitor->_updater.keepUpToDate({monitor->_userSession->signedIn()}, monitor,
                                   &SignInStateMonitor::signedInChanged);
    std::weak_ptr<SignInStateMonitor> weak = monitor;
    monitor->_observation =
        monitor->_interApp->observe(InterAppMessage::signInStateChanged, [weak](const auto&) {
            if (auto self = weak.lock())
                self->_events.signInStateChangedInOtherProgram.trigger();
        });
    return monitor;
}

SignInStateMonitor::SignInStateMonitor(
    std::shared_ptr<basecore::UserSessionProtocol> userSession,
    std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager)
    : _userSession(std::move(userSession))
    , _interApp(std::move(interAppCommunicationManager))
{
    foundation::precondition(_userSession && _interApp,
                             "SignInStateMonitor: a session and an inter-app manager");
}

void SignInStateMonitor::signedInChanged()
{
    // The updater runs once at once for the current state, which the other program already knows.
    if (!_started) {
        _started = true;
        return;
    }
    // The other program reads the session from the settings as soon as it hears this: they are on disk
    // first, not at the next write-back.
    foundation::UserDefaults::synchronizeAll();
    _interApp->post(InterAppMessage::signInStateChanged,
                    {{"signedIn", _userSession->signedIn()->value() ? "true" : "false"}});
}

} // namespace common
