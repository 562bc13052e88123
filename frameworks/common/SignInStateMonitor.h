#pragma once

#include "frameworks/common/InterAppCommunicationManager.h"

#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace basecore {
class UserSessionProtocol;
}

namespace common {

class SignInStateMonitorEvents {
public:
    // The other program's session signed in or out; this program's session has read it again.
    basecore::Event signInStateChangedInOtherProgram;
    // The other program renewed the signed-in user's token; this program's session has read it again.
    basecore::Event userTokenChangedInOtherProgram;
};

// Keeps the sessions of the programs of the user (the application and its menu-bar helper) in step:
// tells the other program whenever this one's session signs in or out, learns the signed-in user's
// enterprise (which decides the account owner and so its branding) or renews its token (after the
// stores are on disk), and when the other program's does, reads the session again from the stores they
// share, so that both send the current token. A change that this program read from the stores is not
// told back.
class SignInStateMonitorProtocol {
public:
    virtual ~SignInStateMonitorProtocol() = default;
    virtual const SignInStateMonitorEvents& events() const = 0;
};

class SignInStateMonitor final : public SignInStateMonitorProtocol,
                                 public std::enable_shared_from_this<SignInStateMonitor> {
public:
    // With `followsOtherProgram` (the menu-bar helper, whose session is Corvana's) the session is read
    // again from the stores on the other program's messages; without it (Corvana, whose session only it
    // signs in and out) the messages are only reported.
    static std::shared_ptr<SignInStateMonitor>
    create(std::shared_ptr<basecore::UserSessionProtocol> userSession,
           std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager,
           bool followsOtherProgram = true);

    SignInStateMonitor(std::shared_ptr<basecore::UserSessionProtocol> userSession,
                       std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager);

    const SignInStateMonitorEvents& events() const override { return _events; }

private:
    void signedInChanged();
    void userTokenChanged();
    void enterpriseIDChanged();
    void readChangeOfOtherProgram(basecore::Event& event);

    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<InterAppCommunicationManagerProtocol> _interApp;
    SignInStateMonitorEvents _events;
    talvo::TalvoUpdater _updater;
    InterAppObservation _signInObservation;
    InterAppObservation _tokenObservation;
    // The token told to the other program or read from the stores last, to tell a renewal from a set
    // that changes nothing of its text.
    std::optional<std::string> _knownToken;
    // The enterprise the other program knows of the signed-in user.
    std::optional<std::int64_t> _knownEnterpriseID;
    bool _started = false;
    bool _readingOtherProgram = false;
    bool _followsOtherProgram = true;
};

} // namespace common
