#pragma once

#include <functional>

#include "frameworks/basecore/Event.h"
#include "platform/foundation/URL.h"

namespace app {

class EmailPreferenceManagerEvents {
public:
    // The invitation to review the e-mail marketing preferences is due.
    basecore::Event requireEmailMarketingAcknowledgement;
};

// Whether a signed-in user should be invited to review their e-mail marketing preferences, and the
// page where they do it.
class EmailPreferenceManagerProtocol {
public:
    virtual ~EmailPreferenceManagerProtocol() = default;

    virtual const EmailPreferenceManagerEvents& events() const = 0;
    // The preference page on the out-of-meeting cluster, handed to `completion` once, on the main thread:
    // "<web URL>/usertoken/login" with "next" set to the personal settings' e-mail section and, when the
    // page is on https and the service issues one, a one-time sign-in code ("login_code") so that the
    // browser arrives signed in. The session token never goes into the address.
    virtual void emailMarketingPreferencesURL(std::function<void(foundation::URL)> completion) const = 0;
    // The user followed or closed the invitation: it does not come again on this machine.
    virtual void authorizeEmailMarketingAcknowledgement() = 0;
    // Triggers `events().requireEmailMarketingAcknowledgement` when the invitation is due, on every
    // call while it stays due; does nothing otherwise.
    virtual void shouldRequireEmailMarketingAcknowledgement() = 0;
};

} // namespace app
