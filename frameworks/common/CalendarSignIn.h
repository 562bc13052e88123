#pragma once

#include "frameworks/calendars/CalendarAuthClient.h"
#include "frameworks/calendars/CalendarEventsClient.h"

#include "frameworks/basecore/KeychainManager.h"

#include "frameworks/talvo/StoredProperty.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace common {

class HelperApplicationServiceProtocol;
class WorkspaceProtocol;

// The browser sign-in to a calendar vendor: opens the vendor's consent page, takes the redirect's
// query (from the URL-scheme action oauth/google or oauth/o365), exchanges the code and keeps the
// tokens, and renews them for the calendar client.
//
// The redirect's "state" must be the one this sign-in sent, so that a link from elsewhere cannot plant
// another account's code.
//
// The tokens are kept in the keychain item given (a Secret Service item), rewritten on every refresh and
// deleted when the calendar is disconnected or its connection is lost; they never go to the defaults or
// a log. `restoreConnection()` brings a connection of an earlier run back from the item.
class CalendarSignIn : public calendars::CalendarTokenRefreshHandlerProtocol,
                       public std::enable_shared_from_this<CalendarSignIn> {
public:
    CalendarSignIn(std::shared_ptr<calendars::CalendarAuthProtocol> authManager,
                   std::shared_ptr<WorkspaceProtocol> workspace,
                   std::shared_ptr<HelperApplicationServiceProtocol> helperApplicationService,
                   std::shared_ptr<basecore::KeychainManager> keychain, basecore::KeychainItem keychainItem);
    ~CalendarSignIn() override;

    // The items of the two calendars: service "com.corvananet.zelk", account "googleCalendar" or
    // "office365Calendar".
    static basecore::KeychainItem keychainItem(calendars::CalendarProvider provider);

    // Takes the tokens kept in the keychain item, when there are any: true once connected with them. An
    // item that cannot be read (no or a locked keyring) or that holds no tokens leaves the calendar
    // unconnected, with a warning, and is not deleted.
    bool restoreConnection();

    // Opens the consent page (the redirect goes to the helper daemon when it answers, else to the URL
    // scheme).
    void signIn();
    void handleCallbackQuery(const std::map<std::string, std::string>& query);
    void disconnect();

    std::shared_ptr<const talvo::Property<bool>> isConnected() const { return _connected; }
    std::shared_ptr<talvo::StoredProperty<bool>> signInFailed() const { return _signInFailed; }
    std::shared_ptr<talvo::StoredProperty<bool>> connectionLost() const { return _connectionLost; }
    std::optional<std::string> accessToken() const;

    void refreshCalendarToken(std::function<void(std::optional<std::string>)> completion) override;

private:
    std::string callbackAction() const;
    void keepTokens(calendars::CalendarTokens tokens);
    void forgetTokens();

    std::shared_ptr<calendars::CalendarAuthProtocol> _auth;
    std::shared_ptr<WorkspaceProtocol> _workspace;
    std::shared_ptr<HelperApplicationServiceProtocol> _helpers;
    std::shared_ptr<basecore::KeychainManager> _keychain;
    basecore::KeychainItem _item;
    std::optional<calendars::CalendarTokens> _tokens;
    // Whether the item may hold tokens of this sign-in (kept or restored in this run).
    bool _itemMayHoldTokens = false;
    std::optional<std::string> _pendingState;
    std::string _pendingRedirectURI;
    std::shared_ptr<talvo::StoredProperty<bool>> _connected;
    std::shared_ptr<talvo::StoredProperty<bool>> _signInFailed;
    std::shared_ptr<talvo::StoredProperty<bool>> _connectionLost;
};

} // namespace common
