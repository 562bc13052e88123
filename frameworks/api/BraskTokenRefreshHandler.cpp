#include "frameworks/api/BraskTokenRefreshHandler.h"

#include "frameworks/api/AppAuthenticationService.h"
#include "frameworks/api/MeetingAuthenticationService.h"
#include "frameworks/api/QACError.h"
#include "frameworks/api/UserAuthenticationService.h"
#include "frameworks/basecore/ClusterProviderProtocol.h"
#include "frameworks/basecore/ZelkSessionProvider.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace api {

namespace {

// Only the service's own refusal of the grant ends the session: an answer of 4xx. No answer (the
// network, a cancel), a fault of the service (5xx) or an answer that does not decode says nothing
// about the grant, and the session stays for the next try.
bool isRefusal(const std::optional<QACError>& error)
{
    return error && error->httpStatusCode && *error->httpStatusCode >= 400 && *error->httpStatusCode < 500;
}

} // namespace

BraskTokenRefreshHandler::BraskTokenRefreshHandler(
    std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
    std::shared_ptr<UserAuthenticationService> userAuthenticationService,
    std::shared_ptr<MeetingAuthenticationService> meetingAuthenticationService,
    std::shared_ptr<AppAuthenticationService> appAuthenticationService,
    std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider)
    : _userSessionProvider(userSessionProvider)
    , _userAuthenticationService(std::move(userAuthenticationService))
    , _meetingAuthenticationService(std::move(meetingAuthenticationService))
    , _appAuthenticationService(std::move(appAuthenticationService))
    , _clusterProvider(clusterProvider)
{
    foundation::precondition(_userAuthenticationService && _meetingAuthenticationService &&
                                 _appAuthenticationService,
                             "BraskTokenRefreshHandler: the three authentication services are required");
}

void BraskTokenRefreshHandler::refreshUserToken(
    const std::string& refusedToken, std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
    std::function<void(TokenRefreshOutcome)> completion)
{
    auto later = [completion](TokenRefreshOutcome outcome) {
        foundation::DispatchQueue::main().async([completion, outcome] { completion(outcome); });
    };
    if (_refreshing) {
        _waiting.push_back(std::move(completion));
        return;
    }
    auto provider = _userSessionProvider.lock();
    auto current = provider ? provider->userToken() : std::nullopt;
    if (!current) {
        later(TokenRefreshOutcome::rejected);
        return;
    }
    if (current->token != refusedToken) {
        later(TokenRefreshOutcome::refreshed);
        return;
    }
    // The other program of the user may have renewed the token already, which used up the refresh grant
    // held here and retired the refused token: its renewal is in the stores.
    provider->reloadUserSession();
    current = provider->userToken();
    if (!current) {
        LOG_INFO("The user's session was ended by the other program");
        later(TokenRefreshOutcome::rejected);
        return;
    }
    if (current->token != refusedToken) {
        LOG_INFO("The user's token was renewed by the other program; using its token");
        later(TokenRefreshOutcome::refreshed);
        return;
    }
    if (!current->refreshToken) {
        LOG_WARNING(
            "The service refused the user's token and there is no refresh token; the session is invalid");
        provider->invalidateUserSession();
        later(TokenRefreshOutcome::rejected);
        return;
    }

    LOG_INFO("Refreshing the user's token");
    _refreshing = true;
    _waiting.push_back(std::move(completion));
    auto previousRefreshToken = *current->refreshToken;
    auto weakSelf = weak_from_this();
    _userAuthenticationService->refreshUserToken(
        previousRefreshToken, clusterProvider ? clusterProvider : _clusterProvider.lock(),
        [weakSelf, previousRefreshToken](UserToken token) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (!token.refreshToken)
                token.refreshToken = previousRefreshToken;
            if (auto provider = self->_userSessionProvider.lock())
                provider->updateUserToken(token);
            LOG_INFO("The user's token was refreshed");
            self->finish(TokenRefreshOutcome::refreshed);
        },
        [weakSelf, refusedToken](std::optional<QACError> error) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (!isRefusal(error)) {
                LOG_WARNING("The user's token could not be refreshed: {}",
                            error ? error->debugDescription() : std::string("no error"));
                self->finish(TokenRefreshOutcome::failed);
                return;
            }
            LOG_INFO("The service refused to refresh the user's token ({}); looking for a renewal by the "
                     "other program",
                     error->debugDescription());
            self->settleRefusedRefresh(refusedToken, kStoreReadsAfterRefusal);
        });
}

void BraskTokenRefreshHandler::settleRefusedRefresh(std::string refusedToken, int readsLeft)
{
    auto provider = _userSessionProvider.lock();
    if (!provider) {
        finish(TokenRefreshOutcome::rejected);
        return;
    }
    // The other program may have spent the same grant a moment earlier: its token then serves once it
    // is in the stores, which can be a little after its renewal was answered.
    provider->reloadUserSession();
    const auto stored = provider->userToken();
    if (!stored) {
        LOG_INFO("The user's session was ended by the other program");
        finish(TokenRefreshOutcome::rejected);
        return;
    }
    if (stored->token != refusedToken) {
        LOG_INFO("The other program renewed the user's token first; using its token");
        finish(TokenRefreshOutcome::refreshed);
        return;
    }
    if (readsLeft > 1) {
        std::weak_ptr<BraskTokenRefreshHandler> weakSelf = weak_from_this();
        foundation::DispatchQueue::main().asyncAfter(
            kStoreReadInterval, [weakSelf, refusedToken = std::move(refusedToken), readsLeft]() mutable {
                if (auto self = weakSelf.lock())
                    self->settleRefusedRefresh(std::move(refusedToken), readsLeft - 1);
            });
        return;
    }
    LOG_WARNING("The service refused to refresh the user's token and no other program renewed it; the "
                "session is invalid");
    provider->invalidateUserSession();
    finish(TokenRefreshOutcome::rejected);
}

void BraskTokenRefreshHandler::finish(TokenRefreshOutcome outcome)
{
    _refreshing = false;
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& completion : waiting)
        completion(outcome);
}

} // namespace api
