// The simulated REST service's sign-in routes: app tokens, password sign-in, tokens and their refresh,
// and single sign-on with its identity-provider page.

#include "frameworks/simservice/PasswordHash.h"
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/rest/IdentityProviderPage.h"
#include "frameworks/simservice/rest/RESTMessage.h"
#include "frameworks/simservice/rest/SimRESTService.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/URLComponents.h"
#include "platform/foundation/UUID.h"

#include <cstdlib>

namespace simservice {

namespace {

std::optional<std::string> bodyString(const RESTCall& call, std::string_view key)
{
    if (!call.body || !call.body->is_object())
        return std::nullopt;
    auto object = foundation::JsonObjectReader::make(*call.body);
    return object ? object->attempt<std::string>(key) : std::nullopt;
}

std::optional<std::string> queryValue(const RESTCall& call, const std::string& key)
{
    auto found = call.query.find(key);
    return found == call.query.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::string newToken(std::string_view prefix)
{
    return std::string(prefix) + foundation::UUID().uuidString();
}

RESTReply refusal(AuthenticationFailure failure)
{
    switch (failure) {
    case AuthenticationFailure::singleSignOnRequired:
        return RESTReply::error(409, "sso_required", "The account signs in through single sign-on.");
    case AuthenticationFailure::accountLocked:
        return RESTReply::error(403, "fraud_detected", "The account is locked.");
    case AuthenticationFailure::networkError:
        return RESTReply::error(503, "unavailable", "The service is unavailable.");
    case AuthenticationFailure::invalidToken:
        return RESTReply::error(401, "invalid_token", "The token is not valid.");
    case AuthenticationFailure::unknownUser:
    case AuthenticationFailure::wrongPassword:
    case AuthenticationFailure::notSingleSignOn:
        break;
    }
    // An unknown user and a wrong password get the same answer, so that the answer does not tell
    // which user names exist.
    return RESTReply::error(401, "invalid_credentials", "Wrong user name or password.");
}

} // namespace

nlohmann::json SimRESTService::signedInAnswer(const std::string& accessToken, std::int64_t accountID)
{
    auto refreshToken = _service->issuedTokens().issueRefreshToken(accessToken, accountID);
    return nlohmann::json{
        {"userID", accountID}, {"accessToken", accessToken}, {"refreshToken", refreshToken}};
}

const Account* SimRESTService::signedInAccount(const RESTCall& call, RESTReply& refusalReply) const
{
    if (!call.bearerToken) {
        refusalReply = RESTReply::error(401, "unauthorized", "The request carries no token.");
        return nullptr;
    }
    if (_service->issuedTokens().isExpired(*call.bearerToken)) {
        refusalReply = RESTReply::error(401, "invalid_token", "The token has expired.");
        return nullptr;
    }
    const auto* account = _service->accountForToken(*call.bearerToken);
    if (!account)
        refusalReply = RESTReply::error(401, "invalid_token", "The token is not valid.");
    return account;
}

RESTReply SimRESTService::appToken(const RESTCall& call)
{
    auto key = bodyString(call, "clientKey");
    auto secret = bodyString(call, "clientSecret");
    if (!key || !secret)
        return RESTReply::error(400, "invalid_request", "clientKey and clientSecret are required.");
    auto client = _appClients.find(*key);
    if (client == _appClients.end() || !PasswordHash::verify(*secret, client->second))
        return RESTReply::error(401, "invalid_client", "The client is not known.");
    auto token = newToken("app-");
    _appTokens.insert(token);
    return RESTReply::ok({{"token", token}});
}

RESTReply SimRESTService::userToken(const RESTCall& call)
{
    auto username = bodyString(call, "username");
    auto password = bodyString(call, "password");
    if (!username || !password)
        return RESTReply::error(400, "invalid_request", "username and password are required.");
    auto result = _service->authenticate(*username, *password, call.checkedPassword);
    if (const auto* failure = std::get_if<AuthenticationFailure>(&result))
        return refusal(*failure);
    const auto& signedIn = std::get<SignedIn>(result);
    return RESTReply::ok(signedInAnswer(signedIn.token, signedIn.accountID));
}

RESTReply SimRESTService::tokenInfo(const RESTCall& call)
{
    RESTReply refused;
    const auto* account = signedInAccount(call, refused);
    if (!account)
        return refused;
    return RESTReply::ok({{"userID", account->id}});
}

RESTReply SimRESTService::refresh(const RESTCall& call)
{
    auto refreshToken = bodyString(call, "refreshToken");
    if (!refreshToken)
        return RESTReply::error(400, "invalid_request", "refreshToken is required.");
    // A refresh token is good for one refresh.
    auto grant = _service->issuedTokens().takeRefreshGrant(*refreshToken);
    if (!grant)
        return RESTReply::error(401, "invalid_token", "The refresh token is not valid.");
    // The grant renews its access token only while the service still honours that token: a sign-out
    // or an invalidated session ends the grant too.
    auto renewed = _service->issuedTokens().renewAccessToken(grant->accessTokenHash);
    if (!renewed)
        return refusal(AuthenticationFailure::invalidToken);
    return RESTReply::ok(signedInAnswer(renewed->accessToken, renewed->accountID));
}

RESTReply SimRESTService::securityProfile(const RESTCall& call)
{
    if (!call.bearerToken || !isAppToken(*call.bearerToken))
        return RESTReply::error(401, "invalid_client", "An app token is required.");
    auto username = queryValue(call, "username");
    if (!username || username->empty())
        return RESTReply::error(400, "invalid_request", "username is required.");
    const auto* account = _service->accountByUserName(*username);
    if (account && account->singleSignOn && account->enterpriseID) {
        const std::string origin = _loopbackPage ? _loopbackPage->origin() : "https://" + call.host;
        return RESTReply::ok({{"loginType", "SAML"},
                              {"idPURL", origin + "/v1/sso/idp"},
                              {"enterpriseID", std::to_string(*account->enterpriseID)}});
    }
    // Unknown users get the password profile too, so that the answer does not tell who exists.
    return RESTReply::ok({{"loginType", "PASSWORD"}});
}

RESTReply SimRESTService::samlRequest(const RESTCall& call)
{
    if (!call.bearerToken || !isAppToken(*call.bearerToken))
        return RESTReply::error(401, "invalid_client", "An app token is required.");
    auto param = [&](std::string_view key) { return bodyString(call, key).value_or(""); };
    if (param("mode") != "redirect")
        return RESTReply::error(400, "invalid_request", "mode must be \"redirect\".");
    if (param("generateRefreshToken") != "true")
        return RESTReply::error(400, "invalid_request", "generateRefreshToken must be \"true\".");
    auto redirectURI = param("redirectUri");
    if (redirectURI != kLoopbackRedirectURI && redirectURI != kURLSchemeRedirectURI)
        return RESTReply::error(400, "invalid_redirect_uri", "The redirect URI is not allowed.");
    if (!isAppToken(param("access_token")))
        return RESTReply::error(401, "invalid_client", "access_token must be an app token.");
    std::int64_t enterpriseID = 0;
    try {
        std::size_t used = 0;
        auto text = param("enterprise");
        enterpriseID = std::stoll(text, &used);
        if (used != text.size())
            throw std::invalid_argument("trailing text");
    } catch (const std::exception&) {
        return RESTReply::error(400, "invalid_request", "enterprise must be an enterprise ID.");
    }
    if (!_service->enterprise(enterpriseID))
        return RESTReply::error(400, "unknown_enterprise", "The enterprise is not known.");
    auto relayState = newToken("relay-");
    auto request = newToken("saml-");
    _pendingSingleSignOns[relayState] =
        PendingSingleSignOn{request, enterpriseID, redirectURI, param("state")};
    return RESTReply::ok({{"samlRequest", request}, {"relayState", relayState}});
}

std::optional<foundation::URL> SimRESTService::finishSingleSignOn(const std::string& samlRequest,
                                                                  const std::string& relayState,
                                                                  std::string_view userName)
{
    auto pending = _pendingSingleSignOns.find(relayState);
    if (pending == _pendingSingleSignOns.end() || pending->second.samlRequest != samlRequest)
        return std::nullopt;
    const auto* account = _service->accountByUserName(userName);
    if (!account || !account->singleSignOn || account->enterpriseID != pending->second.enterpriseID)
        return std::nullopt;
    auto result = _service->authenticateSingleSignOn(userName);
    const auto* signedIn = std::get_if<SignedIn>(&result);
    if (!signedIn)
        return std::nullopt;
    auto redirect = foundation::URLComponents::fromString(pending->second.redirectURI);
    const auto state = pending->second.state;
    _pendingSingleSignOns.erase(pending);
    if (!redirect)
        return std::nullopt;
    auto answer = signedInAnswer(signedIn->token, signedIn->accountID);
    std::vector<foundation::URLQueryItem> items{
        {"access_token", answer["accessToken"].get<std::string>()},
        {"refresh_token", answer["refreshToken"].get<std::string>()},
    };
    if (!state.empty())
        items.push_back({"state", state});
    redirect->setQueryItems(std::move(items));
    return redirect->url();
}

std::optional<foundation::URL> SimRESTService::completeSingleSignOn(const foundation::URL& idpURL,
                                                                    std::string_view userName)
{
    auto items =
        foundation::URLComponents(idpURL).queryItems().value_or(std::vector<foundation::URLQueryItem>{});
    std::string samlRequest, relayState;
    for (const auto& item : items) {
        if (item.name == "SAMLRequest")
            samlRequest = item.value.value_or("");
        else if (item.name == "RelayState")
            relayState = item.value.value_or("");
    }
    return finishSingleSignOn(samlRequest, relayState, userName);
}

RESTReply SimRESTService::identityProviderPage(const RESTCall& call)
{
    auto redirect = finishSingleSignOn(queryValue(call, "SAMLRequest").value_or(""),
                                       queryValue(call, "RelayState").value_or(""),
                                       queryValue(call, "username").value_or(""));
    if (!redirect)
        return RESTReply::error(400, "sso_refused", "The single sign-on cannot be completed.");
    RESTReply reply{302, std::nullopt, {{"Location", redirect->absoluteString()}}};
    return reply;
}

bool SimRESTService::serveIdentityProviderPageOnLoopback()
{
    if (_loopbackPage)
        return true;
    std::weak_ptr<SimRESTService> weakSelf = weak_from_this();
    _loopbackPage = IdentityProviderPage::listen([weakSelf](std::string_view target) {
        auto self = weakSelf.lock();
        return self ? self->identityProviderPageForBrowser(target)
                    : PageAnswer{404, "text/plain", "Gone\n", {}};
    });
    if (_loopbackPage) {
        LOG_INFO("The simulated identity provider's page is at {}", _loopbackPage->origin());
        // The browser this process starts finds the loopback pages (the live stream's start page too)
        // through its environment; this process's own is left alone, as other threads read it.
        foundation::Process::setVariableForStartedPrograms("CORVANA_SIM_PAGES_ORIGIN",
                                                           _loopbackPage->origin());
    }
    return _loopbackPage != nullptr;
}

PageAnswer SimRESTService::identityProviderPageForBrowser(std::string_view target)
{
    if (target.starts_with("/desktop/corvana-fblive/"))
        return liveStreamStartPage(target);
    if (target.starts_with("/usertoken/login"))
        return webLoginPage(target);
    const auto components = foundation::URLComponents::fromString("http://127.0.0.1" + std::string(target));
    if (!components || components->percentEncodedPath() != "/v1/sso/idp")
        return {404, "text/plain", "Not found\n", {}};
    std::string samlRequest, relayState, userName;
    for (const auto& item : components->queryItems().value_or(std::vector<foundation::URLQueryItem>{})) {
        if (item.name == "SAMLRequest")
            samlRequest = item.value.value_or("");
        else if (item.name == "RelayState")
            relayState = item.value.value_or("");
        else if (item.name == "username")
            userName = item.value.value_or("");
    }
    const auto pending = _pendingSingleSignOns.find(relayState);
    if (pending == _pendingSingleSignOns.end() || pending->second.samlRequest != samlRequest)
        return {
            400, "text/html; charset=utf-8", "<!doctype html><p>This sign-in link has expired.</p>\n", {}};
    if (!userName.empty()) {
        if (auto redirect = finishSingleSignOn(samlRequest, relayState, userName))
            return {302, "text/html; charset=utf-8", "", redirect->absoluteString()};
        return {
            400, "text/html; charset=utf-8", "<!doctype html><p>The sign-in cannot be completed.</p>\n", {}};
    }
    auto escaped = [](std::string_view text) {
        std::string out;
        for (char c : text) {
            switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
            }
        }
        return out;
    };
    std::string body =
        "<!doctype html>\n<title>Sign in</title>\n<h1>Sign in to your organisation</h1>\n<ul>\n";
    for (const auto& account : _service->world().accounts) {
        if (!account.singleSignOn || account.enterpriseID != pending->second.enterpriseID)
            continue;
        foundation::URLComponents link = *components;
        link.setQueryItems(std::vector<foundation::URLQueryItem>{
            {"SAMLRequest", samlRequest}, {"RelayState", relayState}, {"username", account.userName}});
        body += "<li><a href=\"" +
                escaped(link.percentEncodedPath() + "?" + link.percentEncodedQuery().value_or("")) + "\">" +
                escaped(account.displayName) + " (" + escaped(account.userName) + ")</a></li>\n";
    }
    body += "</ul>\n";
    return {200, "text/html; charset=utf-8", body, {}};
}

} // namespace simservice
