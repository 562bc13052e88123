#include "frameworks/common/SignInStateMonitor.h"

#include "frameworks/basecore/UserSessionProtocol.h"

#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

namespace common {

namespace {

std::optional<std::string> tokenText(const basecore::UserSessionProtocol& session)
{
    const auto& token = session.userToken()->value();
    return token ? token->token() : std::nullopt;
}

} // namespace

std::shared_ptr<SignInStateMonitor>
SignInStateMonitor::create(std::shared_ptr<basecore::UserSessionProtocol> userSession,
                           std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager,
                           bool followsOtherProgram)
{
    auto monitor =
        std::make_shared<SignInStateMonitor>(std::move(userSession), std::move(interAppCommunicationManager));
    monitor->_followsOtherProgram = followsOtherProgram;
    monitor->_updater.keepUpToDate({monitor->_userSession->signedIn()}, monitor,
                                   &SignInStateMonitor::signedInChanged);
    monitor->_updater.keepUpToDate({monitor->_userSession->userToken()}, monitor,
                                   &SignInStateMonitor::userTokenChanged);
    monitor->_updater.keepUpToDate({monitor->_userSession->enterpriseID()}, monitor,
                                   &SignInStateMonitor::enterpriseIDChanged);
    std::weak_ptr<SignInStateMonitor> weak = monitor;
    monitor->_signInObservation =
        monitor->_interApp->observe(InterAppMessage::signInStateChanged, [weak](const auto&) {
            if (auto self = weak.lock())
                self->readChangeOfOtherProgram(self->_events.signInStateChangedInOtherProgram);
        });
    monitor->_tokenObservation =
        monitor->_interApp->observe(InterAppMessage::userTokenChanged, [weak](const auto&) {
            if (auto self = weak.lock())
                self->readChangeOfOtherProgram(self->_events.userTokenChangedInOtherProgram);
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
    static const bool reflected = foundation::reflectClass(
        "SignInStateMonitor", foundation::StoredProperties<SignInStateMonitor>()
                                  .add("knownToken", &SignInStateMonitor::_knownToken)
                                  .add("started", &SignInStateMonitor::_started)
                                  .add("readingOtherProgram", &SignInStateMonitor::_readingOtherProgram)
                                  .add("followsOtherProgram", &SignInStateMonitor::_followsOtherProgram));
    (void)reflected;
}

void SignInStateMonitor::signedInChanged()
{
    const bool signedIn = _userSession->signedIn()->value();
    // A sign-in brings its token and what the session knows of the user: that is no renewal.
    _knownToken = signedIn ? tokenText(*_userSession) : std::nullopt;
    _knownEnterpriseID = signedIn ? _userSession->enterpriseID()->value() : std::nullopt;
    // The updater runs once at once for the current state, which the other program already knows.
    if (!_started) {
        _started = true;
        return;
    }
    if (_readingOtherProgram)
        return;
    // The other program reads the session from the settings as soon as it hears this: they are on disk
    // first, not at the next write-back.
    foundation::UserDefaults::synchronizeAll();
    _interApp->post(InterAppMessage::signInStateChanged, {{"signedIn", signedIn ? "true" : "false"}});
}

void SignInStateMonitor::userTokenChanged()
{
    if (!_userSession->signedIn()->value()) {
        _knownToken.reset();
        return;
    }
    auto token = tokenText(*_userSession);
    if (token == _knownToken)
        return;
    const bool renewal = _knownToken.has_value();
    _knownToken = std::move(token);
    if (!renewal || _readingOtherProgram)
        return;
    foundation::UserDefaults::synchronizeAll();
    _interApp->post(InterAppMessage::userTokenChanged);
}

// The enterprise comes after the sign-in, from the service: the other program reads the session again
// so that its account owner, and the branding that follows it, are the user's.
void SignInStateMonitor::enterpriseIDChanged()
{
    if (!_userSession->signedIn()->value())
        return;
    auto enterpriseID = _userSession->enterpriseID()->value();
    if (enterpriseID == _knownEnterpriseID)
        return;
    _knownEnterpriseID = enterpriseID;
    if (_readingOtherProgram)
        return;
    foundation::UserDefaults::synchronizeAll();
    _interApp->post(InterAppMessage::signInStateChanged, {{"signedIn", "true"}});
}

void SignInStateMonitor::readChangeOfOtherProgram(basecore::Event& event)
{
    if (!_followsOtherProgram) {
        event.trigger();
        return;
    }
    // The message is a hint from any program of the user: what counts is what the stores hold.
    _readingOtherProgram = true;
    _userSession->reloadFromStores();
    _readingOtherProgram = false;
    LOG_INFO("The other program changed the session; read it again (signed in: {})",
             _userSession->signedIn()->value());
    event.trigger();
}

} // namespace common
