#include "frameworks/common/CalendarSignIn.h"

#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/common/WorkspaceProtocol.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UUID.h"

namespace common {

CalendarSignIn::CalendarSignIn(std::shared_ptr<calendars::CalendarAuthProtocol> authManager,
                               std::shared_ptr<WorkspaceProtocol> workspace,
                               std::shared_ptr<HelperApplicationServiceProtocol> helperApplicationService)
    : _auth(std::move(authManager))
    , _workspace(std::move(workspace))
    , _helpers(std::move(helperApplicationService))
    , _connected(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _signInFailed(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _connectionLost(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    foundation::precondition(_auth && _workspace && _helpers, "CalendarSignIn: auth, workspace and helpers");
}

CalendarSignIn::~CalendarSignIn() = default;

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
    std::weak_ptr<CalendarSignIn> weak = weak_from_this();
    _helpers->isDaemonReachable([weak](bool reachable) {
        auto self = weak.lock();
        if (!self)
            return;
        self->_pendingState = foundation::UUID().uuidString();
        self->_pendingRedirectURI =
            (reachable ? "http://127.0.0.1:18171/" : "qvxb://") + self->callbackAction();
        self->_signInFailed->setValue(false);
        auto page = self->_auth->authorizationURL(self->_pendingRedirectURI, *self->_pendingState);
        LOG_INFO("Opening the {} calendar's sign-in page", calendars::rawValue(self->_auth->provider()));
        if (!self->_workspace->open(page))
            self->_signInFailed->setValue(true);
    });
}

void CalendarSignIn::handleCallbackQuery(const std::map<std::string, std::string>& query)
{
    auto state = query.find("state");
    auto code = query.find("code");
    if (!_pendingState || state == query.end() || state->second != *_pendingState || code == query.end() ||
        code->second.empty()) {
        LOG_WARNING("A calendar sign-in answer that this sign-in did not ask for is ignored");
        return;
    }
    _pendingState.reset();
    std::weak_ptr<CalendarSignIn> weak = weak_from_this();
    _auth->exchangeCode(
        code->second, _pendingRedirectURI,
        [weak](calendars::CalendarTokens tokens) {
            if (auto self = weak.lock()) {
                self->_tokens = std::move(tokens);
                self->_connectionLost->setValue(false);
                self->_connected->setValue(true);
            }
        },
        [weak](std::optional<api::QACError> error) {
            LOG_INFO("The calendar sign-in failed: {}",
                     error ? error->debugDescription() : std::string("no error"));
            if (auto self = weak.lock())
                self->_signInFailed->setValue(true);
        });
}

void CalendarSignIn::disconnect()
{
    _tokens.reset();
    _pendingState.reset();
    _connected->setValue(false);
}

void CalendarSignIn::refreshCalendarToken(std::function<void(std::optional<std::string>)> completion)
{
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
            self->_tokens = tokens;
            completion(tokens.accessToken);
        },
        [weak, completion](std::optional<api::QACError>) {
            if (auto self = weak.lock()) {
                LOG_WARNING("The {} calendar's connection was lost",
                            calendars::rawValue(self->_auth->provider()));
                self->_tokens.reset();
                self->_connectionLost->setValue(true);
                self->_connected->setValue(false);
            }
            completion(std::nullopt);
        });
}

} // namespace common
