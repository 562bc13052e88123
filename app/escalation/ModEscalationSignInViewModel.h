#pragma once

#include "app/escalation/ModEscalationTabState.h"
#include "app/session/SignInFormViewModel.h"

#include <memory>
#include <optional>
#include <string>

namespace clientcore {
class MeetingJoinManagerProtocol;
}
namespace foundation {
class URL;
}

namespace app {

// The sign-in tab of the moderator dialog: the application's sign-in steps, plus the start button
// (spinning, untitled and disabled while the name is checked, the password is tried or the core
// escalates), the password field's visibility and the account-locked message. Signing in is all the tab
// does: the meeting's escalation manager sees the new session and asks for the rights itself.
class ModEscalationSignInViewModel final : public GenericSignInFormViewModel, public ModEscalationTabState {
public:
    // Also resolves the core's join manager; it must be registered.
    static std::shared_ptr<ModEscalationSignInViewModel>
    create(const std::shared_ptr<basecore::Container>& container);

    // Opens the identity provider's page in the browser when it is safe to: an https page, or an http
    // one on this machine's loopback interface. Any other address is refused with a logged error.
    bool openSingleSignOnPage(const foundation::URL& page);

    std::shared_ptr<const talvo::Property<bool>> passwordVisible() const { return _passwordVisible; }

private:
    explicit ModEscalationSignInViewModel(const std::shared_ptr<basecore::Container>& container);

    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<const talvo::Property<bool>> _passwordVisible;
};

// Whether a single-sign-on page may be opened: https, or http on a loopback host.
bool isSafeSingleSignOnPage(const foundation::URL& page);

} // namespace app
