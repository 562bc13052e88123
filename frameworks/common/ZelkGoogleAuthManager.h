/*
 * Offers the Google calendar sign-in behind an interface, while the work itself is done by the
 * CalendarSignIn base. The final class joins the two: each override passes its call to the base,
 * and the redirect's query goes to the base's common callback handler. Callers start with signIn
 * or restoreConnection and follow the outcome through the isConnected and signInFailed properties.
 */
#pragma once

#include "frameworks/common/CalendarSignIn.h"
#include "frameworks/common/InterAppCommunicationManager.h"

#include "frameworks/calendars/GoogleAuthManager.h"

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

// The Google calendar sign-in through the browser; also the Google calendar client's token refresher.
class ZelkGoogleAuthManagerProtocol {
public:
    virtual ~ZelkGoogleAuthManagerProtocol() = default;
    virtual void signIn() = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> isConnected() const = 0;
    // Unlike isConnected, this is handed out as a writable property, so a holder can set it as
    // well as watch it.
    virtual std::shared_ptr<talvo::StoredProperty<bool>> signInFailed() const = 0;
    virtual void disconnect() = 0;
    // A connection of an earlier run, from the keychain: true once connected with it.
    virtual bool restoreConnection() = 0;
    // The query of the oauth/google redirect.
    virtual void handleGoogleCallback(const std::map<std::string, std::string>& query) = 0;
    // The optional may be empty, so a caller has to be ready for having no token.
    virtual std::optional<std::string> accessToken() const = 0;
};

class ZelkGoogleAuthManager final : public ZelkGoogleAuthManagerProtocol, public CalendarSignIn {
public:
    ZelkGoogleAuthManager(std::shared_ptr<calendars::GoogleAuthManagerProtocol> googleAuthManager,
                          std::shared_ptr<WorkspaceProtocol> workspace,
                          std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
                          std::shared_ptr<basecore::UserSessionProtocol> userSession,
                          std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager,
                          std::shared_ptr<HelperApplicationServiceProtocol> helperApplicationService,
                          std::shared_ptr<basecore::KeychainManager> keychain);

    // The qualified name is needed here and in the overrides below: a plain signIn() would call
    // this override again without end.
    void signIn() override { CalendarSignIn::signIn(); }
    std::shared_ptr<const talvo::Property<bool>> isConnected() const override
    {
        return CalendarSignIn::isConnected();
    }
    std::shared_ptr<talvo::StoredProperty<bool>> signInFailed() const override
    {
        return CalendarSignIn::signInFailed();
    }
    void disconnect() override { CalendarSignIn::disconnect(); }
    bool restoreConnection() override { return CalendarSignIn::restoreConnection(); }
    void handleGoogleCallback(const std::map<std::string, std::string>& query) override
    {
        // The callback method has a provider's name in the interface, but the base handles the
        // query under a neutral one.
        handleCallbackQuery(query);
    }
    std::optional<std::string> accessToken() const override { return CalendarSignIn::accessToken(); }

private:
    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<InterAppCommunicationManagerProtocol> _interApp;
};

} // namespace common
