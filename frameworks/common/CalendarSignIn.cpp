/*
 * Runs the OAuth sign-in of one calendar and looks after its tokens. signIn() opens the consent
 * page with a fresh state, handleCallbackQuery() matches the redirect against that state and
 * exchanges its code, and keepTokens() puts the result in memory and in the keychain. Later runs
 * start from restoreConnection(), and refreshCalendarToken() replaces the tokens or ends the
 * connection. The tokens are always changed before the connected property, so code reacting to the
 * property finds accessToken() up to date.
 */
#include "frameworks/common/CalendarSignIn.h"

#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/common/WorkspaceProtocol.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UUID.h"

namespace common {

CalendarSignIn::CalendarSignIn(std::shared_ptr<calendars::CalendarAuthProtocol> authManager,
                               std::shared_ptr<WorkspaceProtocol> workspace,
                               std::shared_ptr<HelperApplicationServiceProtocol> helperApplicationService,
                               std::shared_ptr<basecore::KeychainManager> keychain,
                               basecore::KeychainItem keychainItem)
    : _auth(std::move(authManager))
    , _workspace(std::move(workspace))
    , _helpers(std::move(helperApplicationService))
    , _keychain(std::move(keychain))
    , _item(std::move(keychainItem))
    , _connected(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _signInFailed(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _connectionLost(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    foundation::precondition(_auth && _workspace && _helpers && _keychain,
                             "CalendarSignIn: auth, workspace, helpers and keychain");
}

CalendarSignIn::~CalendarSignIn() = default;

basecore::KeychainItem CalendarSignIn::keychainItem(calendars::CalendarProvider provider)
{
    // Service and account together identify the item, so a change to either text would leave
    // connections kept by earlier runs unfound. The last text is a readable label.
    return {"com.corvananet.zelk",
            provider == calendars::CalendarProvider::google ? "googleCalendar" : "office365Calendar",
            provider == calendars::CalendarProvider::google ? "Corvana Google Calendar"
                                                            : "Corvana Office 365 Calendar"};
}

bool CalendarSignIn::restoreConnection()
{
    const auto provider = calendars::rawValue(_auth->provider());
    auto secret = _keychain->readPassword(_item);
    if (!secret) {
        LOG_WARNING("The {} calendar's connection cannot be read from the keychain ({}); it stays "
                    "unconnected for this run",
                    provider, secret.error().description());
        return false;
    }
    // Two layers are unwrapped: the outer result tells whether the read worked, the inner optional
    // whether there was an item. Only then is **secret the stored text.
    if (!secret->has_value()) {
        LOG_WARNING("The keychain holds no {} calendar connection; it stays unconnected", provider);
        return false;
    }
    // The pointer stays null unless the text parses to an object with an "accessToken" key, so the
    // checks below cover broken JSON, a missing key, a wrong type and an empty token alike.
    auto json = foundation::parseJson(**secret);
    const nlohmann::json* access =
        json && json->is_object() && json->contains("accessToken") ? &(*json)["accessToken"] : nullptr;
    if (!access || !access->is_string() || access->get<std::string>().empty()) {
        LOG_WARNING("The keychain's {} calendar item holds no usable tokens; it stays unconnected", provider);
        return false;
    }
    // The refresh token is optional: without it the connection still comes back, but
    // refreshCalendarToken() will have nothing to renew it with.
    calendars::CalendarTokens tokens{access->get<std::string>(), std::nullopt};
    if (auto refresh = json->find("refreshToken"); refresh != json->end() && refresh->is_string())
        tokens.refreshToken = refresh->get<std::string>();
    _tokens = std::move(tokens);
    _itemMayHoldTokens = true;
    _connectionLost->setValue(false);
    _connected->setValue(true);
    LOG_INFO("The {} calendar's connection comes back from the keychain", provider);
    return true;
}

void CalendarSignIn::keepTokens(calendars::CalendarTokens tokens)
{
    // Built before the move below empties the argument. restoreConnection() reads the same two
    // keys, so both places must change together.
    nlohmann::json json{{"accessToken", tokens.accessToken}};
    foundation::setJsonIfPresent(json, "refreshToken", tokens.refreshToken);
    _tokens = std::move(tokens);
    _itemMayHoldTokens = true;
    // A failed save does not undo the connection: the tokens in memory go on serving this run.
    if (auto error = _keychain->savePassword(_item, foundation::jsonText(json)))
        LOG_WARNING("The {} calendar's connection cannot be kept in the keychain ({}); it lasts for this run",
                    calendars::rawValue(_auth->provider()), error->description());
}

// Deletes the item only if this run has saved or restored tokens. An item that restoreConnection()
// could not read therefore survives a disconnect().
void CalendarSignIn::forgetTokens()
{
    _tokens.reset();
    if (!_itemMayHoldTokens)
        return;
    _itemMayHoldTokens = false;
    if (auto error = _keychain->deletePassword(_item))
        LOG_WARNING("The {} calendar's keychain item cannot be deleted ({})",
                    calendars::rawValue(_auth->provider()), error->description());
}

std::string CalendarSignIn::callbackAction() const
{
    return _auth->provider() == calendars::CalendarProvider::google ? "oauth/google" : "oauth/o365";
}

std::optional<std::string> CalendarSignIn::accessToken() const
{
    return _tokens ? std::optional<std::string>(_tokens->accessToken) : std::nullopt;
}

void CalendarSignIn::signIn()
{
    // The reachability answer may arrive after this object is gone, so the callbacks hold it
    // weakly and do not prolong its life.
    std::weak_ptr<CalendarSignIn> weak = weak_from_this();
    _helpers->isDaemonReachable([weak](bool reachable) {
        auto self = weak.lock();
        if (!self)
            return;
        // A second signIn() overwrites the state of the first, so from then on only the newest
        // page's answer is accepted.
        self->_pendingState = foundation::UUID().uuidString();
        self->_pendingRedirectURI =
            (reachable ? "http://127.0.0.1:18171/" : "qvxb://") + self->callbackAction();
        self->_signInFailed->setValue(false);
        auto page = self->_auth->authorizationURL(self->_pendingRedirectURI, *self->_pendingState);
        LOG_INFO("Opening the {} calendar's sign-in page", calendars::rawValue(self->_auth->provider()));
        // A page that did not open will bring no redirect, so the failure is reported at once.
        if (!self->_workspace->open(page))
            self->_signInFailed->setValue(true);
    });
}

void CalendarSignIn::handleCallbackQuery(const std::map<std::string, std::string>& query)
{
    auto state = query.find("state");
    auto code = query.find("code");
    // Tested before the code, so that a foreign answer neither ends the sign-in in progress nor
    // marks it as failed.
    if (!_pendingState || state == query.end() || state->second != *_pendingState) {
        LOG_WARNING("A calendar sign-in answer that this sign-in did not ask for is ignored");
        return;
    }
    if (code == query.end() || code->second.empty()) {
        // The vendor's refusal (or an answer without a code) ends this sign-in as failed.
        _pendingState.reset();
        LOG_INFO("The {} calendar sign-in was refused", calendars::rawValue(_auth->provider()));
        _signInFailed->setValue(true);
        return;
    }
    // The state is used up before the exchange starts: if the same redirect is delivered twice,
    // the second finds no pending state and is ignored.
    _pendingState.reset();
    std::weak_ptr<CalendarSignIn> weak = weak_from_this();
    _auth->exchangeCode(
        code->second, _pendingRedirectURI,
        [weak](calendars::CalendarTokens tokens) {
            if (auto self = weak.lock()) {
                self->keepTokens(std::move(tokens));
                self->_connectionLost->setValue(false);
                self->_connected->setValue(true);
            }
        },
        [weak](std::optional<api::QACError> error) {
            LOG_INFO("The calendar sign-in failed: {}",
                     error ? error->debugDescription() : std::string("no error"));
            // Only the failure flag changes; a connection that existed before this attempt stays
            // as it was.
            if (auto self = weak.lock())
                self->_signInFailed->setValue(true);
        });
}

// Leaves the connection-lost flag alone, as this end is deliberate. With the pending state
// dropped, a redirect that comes in later is ignored.
void CalendarSignIn::disconnect()
{
    forgetTokens();
    _pendingState.reset();
    _connected->setValue(false);
}

void CalendarSignIn::refreshCalendarToken(std::function<void(std::optional<std::string>)> completion)
{
    // With nothing to renew, the caller gets its empty answer through the main queue, and the
    // tokens and the connected property stay unchanged.
    if (!_tokens || !_tokens->refreshToken) {
        foundation::DispatchQueue::main().async([completion] { completion(std::nullopt); });
        return;
    }
    std::weak_ptr<CalendarSignIn> weak = weak_from_this();
    _auth->refreshTokens(
        *_tokens->refreshToken,
        [weak, completion](calendars::CalendarTokens tokens) {
            auto self = weak.lock();
            if (!self) {
                completion(std::nullopt);
                return;
            }
            // Copied first, because keepTokens() takes the tokens over.
            auto access = tokens.accessToken;
            self->keepTokens(std::move(tokens));
            completion(access);
        },
        [weak, completion](std::optional<api::QACError>) {
            // Every error of the renewal ends the connection, whatever its cause. The lost flag is
            // raised before the connected property falls, so code reacting to the fall can tell a
            // loss from disconnect().
            if (auto self = weak.lock()) {
                LOG_WARNING("The {} calendar's connection was lost",
                            calendars::rawValue(self->_auth->provider()));
                self->forgetTokens();
                self->_connectionLost->setValue(true);
                self->_connected->setValue(false);
            }
            completion(std::nullopt);
        });
}

} // namespace common
