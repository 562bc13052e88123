#pragma once

#include "frameworks/common/InterAppCommunicationManager.h"

#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace basecore {
class UserSessionProtocol;
}

namespace common {

class SignInStateMonitorEvents {
public:
    // The other program's session signed in or out; this program rereads what it shows of the session.
    basecore::Event signInStateChangedInOtherProgram;
};

// Keeps the programs' sign-in states in step: tells the other program whenever this one's session
// signs in or out, and reports when the other program's does.
class SignInStateMonitorProtocol {
public:
    virtual ~SignInStateMonitorProtocol() = default;
    virtual const SignInStateMonitorEvents& events() const = 0;
};

class SignInStateMonitor final : public SignInStateMonitorProtocol,
                                 public std::enable_shared_from_this<SignInStateMonitor> {
public:
    static std::shared_ptr<SignInStateMonitor>
    create(std::shared_ptr<basecore::UserSessionProtocol> userSession,
           std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager);

    SignInStateMonitor(std::shared_ptr<basecore::UserSessionProtocol> userSession,
                       std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager);

    const SignInStateMonitorEvents& events() const override { return _events; }

private:
    void signedInChanged();

    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<InterAppCommunicationManagerProtocol> _interApp;
    SignInStateMonitorEvents _events;
    talvo::TalvoUpdater _updater;
    InterAppObservation _observation;
    bool _started = false;
};

} // namespace common
