/*
 * Offers the Office 365 calendar sign-in behind an interface and adds a three-valued eligibility
 * to it. Connecting, restoring, disconnecting and tokens are passed to the CalendarSignIn base,
 * while eligibility is kept by the final class itself. A caller asks for it with
 * determineEligibility and reads or watches the eligibility property for the result. The sign-in
 * doesn't check it here, so a caller that wants to bar ineligible users has to look first.
 */
#pragma once

#include "frameworks/common/CalendarSignIn.h"
#include "frameworks/common/InterAppCommunicationManager.h"

#include "frameworks/calendars/O365AuthManager.h"

#include "platform/foundation/EnumTable.h"

#include <map>
#include <memory>
#include <string>

namespace api {
class UserServiceProtocol;
}
namespace basecore {
class UserDefaultsProtocol;
class UserSessionProtocol;
} // namespace basecore
namespace foundation {
class URLSession;
}

namespace common {

// Whether the signed-in user may connect an Office 365 calendar. Raw values are the names.
enum class O365EligibilityState { notDetermined, eligible, notEligible };

// The size is part of the type: a new state needs its own row and a higher count, or rawValue has
// no name to find for it.
inline constexpr foundation::EnumTable<O365EligibilityState, 3> kO365EligibilityStates{{{
    {O365EligibilityState::notDetermined, "notDetermined"},
    {O365EligibilityState::eligible, "eligible"},
    {O365EligibilityState::notEligible, "notEligible"},
}}};
inline std::string_view rawValue(O365EligibilityState value)
{
    return kO365EligibilityStates.rawValue(value);
}

// The Office 365 calendar sign-in; also the Office 365 calendar client's token refresher. Users of an
// enterprise are eligible; others are not.
class ZelkO365AuthManagerProtocol {
public:
    virtual ~ZelkO365AuthManagerProtocol() = default;
    // Handed out as read-only, so the state changes only through the class that determines it.
    virtual std::shared_ptr<const talvo::Property<O365EligibilityState>> eligibility() const = 0;
    virtual void signIn() = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> isConnected() const = 0;
    virtual std::shared_ptr<talvo::StoredProperty<bool>> signInFailed() const = 0;
    // Writable for holders, like signInFailed and unlike isConnected.
    virtual std::shared_ptr<talvo::StoredProperty<bool>> connectionLost() const = 0;
    // Returns nothing, because the answer comes later through the eligibility property. Until
    // then, and after a failure that decides nothing, the previous state stands.
    virtual void determineEligibility() = 0;
    virtual void disconnect() = 0;
    // A connection of an earlier run, from the keychain: true once connected with it.
    virtual bool restoreConnection() = 0;
    // The query of the oauth/o365 redirect.
    virtual void handleO365Callback(const std::map<std::string, std::string>& query) = 0;
    virtual std::optional<std::string> accessToken() const = 0;
};

class ZelkO365AuthManager final : public ZelkO365AuthManagerProtocol, public CalendarSignIn {
public:
    ZelkO365AuthManager(std::shared_ptr<calendars::O365AuthManagerProtocol> o365AuthManager,
                        std::shared_ptr<WorkspaceProtocol> workspace,
                        std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
                        std::shared_ptr<basecore::UserSessionProtocol> userSession,
                        std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager,
                        std::shared_ptr<api::UserServiceProtocol> userService,
                        std::shared_ptr<foundation::URLSession> urlSession,
                        std::shared_ptr<HelperApplicationServiceProtocol> helperApplicationService,
                        std::shared_ptr<basecore::KeychainManager> keychain);

    std::shared_ptr<const talvo::Property<O365EligibilityState>> eligibility() const override
    {
        return _eligibility;
    }
    // The base has a method of the same name, so the call is qualified; without that the override
    // would call itself forever.
    void signIn() override { CalendarSignIn::signIn(); }
    std::shared_ptr<const talvo::Property<bool>> isConnected() const override
    {
        return CalendarSignIn::isConnected();
    }
    std::shared_ptr<talvo::StoredProperty<bool>> signInFailed() const override
    {
        return CalendarSignIn::signInFailed();
    }
    std::shared_ptr<talvo::StoredProperty<bool>> connectionLost() const override
    {
        return CalendarSignIn::connectionLost();
    }
    void determineEligibility() override;
    void disconnect() override { CalendarSignIn::disconnect(); }
    bool restoreConnection() override { return CalendarSignIn::restoreConnection(); }
    void handleO365Callback(const std::map<std::string, std::string>& query) override
    {
        // The same base handler takes the Google redirect's query in the Google class, so a change
        // there affects both sign-ins.
        handleCallbackQuery(query);
    }
    std::optional<std::string> accessToken() const override { return CalendarSignIn::accessToken(); }

private:
    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<InterAppCommunicationManagerProtocol> _interApp;
    // May be null, in which case determineEligibility does nothing.
    std::shared_ptr<api::UserServiceProtocol> _userService;
    std::shared_ptr<foundation::URLSession> _urlSession;
    // Made in the constructor and never replaced, so watchers can keep the pointer. Pending
    // eligibility requests share it too.
    std::shared_ptr<talvo::StoredProperty<O365EligibilityState>> _eligibility;
};

} // namespace common
