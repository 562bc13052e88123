#pragma once

#include "frameworks/simservice/UpdatePayload.h"
#include "frameworks/simservice/World.h"

#include "platform/foundation/Time.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLProtocol.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace simservice {

class SimService;
struct RESTCall;
struct RESTReply;
struct PageAnswer;
class IdentityProviderPage;

// The simulated service's REST side: an in-process URL protocol handler for the service hosts of the
// world's clusters that answers the REST client's requests from the world, with real HTTP statuses and
// error bodies {"error": {"code": …, "message": …}}. Pointing a cluster at a real server only means not
// installing this.
//
// It signs users in against the world's salted password hashes and issues, beside the service's access
// tokens, refresh tokens (kept with them in the service's `IssuedTokens`, so that the embedded service
// honours them after a restart) and app tokens (for this run only: the client asks for a new one at
// every sign-in). Single sign-on follows the client's contract:
// the parameters "enterprise", "mode" = "redirect", "redirectUri" (the helper daemon's loopback
// endpoint or the app's URL scheme), "generateRefreshToken" = "true" and "access_token" (an app token
// it issued), and optionally "state"; the identity provider's page answers with a redirect to the
// redirect URI carrying "access_token" and "refresh_token", and "state" as the client sent it.
//
// Faults on demand: the service's network switch makes every request fail as with no connection; an
// answer delay makes answers slow (on the main run loop, so a test clock steps them); invalidated
// sessions (`SimService::invalidateSessions`) refuse the account's tokens and refresh tokens; expired
// access tokens are refused while their refresh still works; and a planned answer replaces the next
// answer to one route.
//
// Main thread only: the handler runs on the main queue.
class SimRESTService final : public std::enable_shared_from_this<SimRESTService> {
public:
    // The single sign-on redirect URIs the service accepts.
    static constexpr std::string_view kLoopbackRedirectURI = "http://127.0.0.1:18171/oauth/sso";
    static constexpr std::string_view kURLSchemeRedirectURI = "qvxb://oauth/sso";

    static std::shared_ptr<SimRESTService> create(std::shared_ptr<SimService> service);
    // The embedded default: the REST side of `SimService::shared()`, with the shipped app clients,
    // installed. The caller keeps it for as long as the simulated service should answer. Meanwhile it
    // is the whole network: an https request for a host it does not serve fails at once
    // (`cannotFindHost`, logged), never asking the real network.
    static std::shared_ptr<SimRESTService> installShared();

    // The host of the update feeds: "/feeds/<channel>.appcast" and "/dev-feeds/<channel>.appcast"
    // list the releases of the world's feed of that channel; "/payloads/<channel>/corvana-<version>.tar.gz"
    // is a release's payload, built from its folder and signed with the world's key when first asked for.
    static constexpr const char* kUpdateHost = "updates.corvana.example";
    // The largest branding image file the service hands out.
    static constexpr std::size_t kMaximumBrandingImageSize = 16 * 1024 * 1024;
    // The program's information values that point its updater at these feeds.
    static std::map<std::string, std::string> updateInfoValues();
    // The appcast of a channel's feed; none when the world has no such feed. A release with a payload
    // announces its length and signature; one whose payload cannot be built (logged) announces none,
    // so no updater installs it.
    std::optional<std::string> updateFeed(const std::string& channel) const;
    // The payload of a channel's release, as served (a tampered release's with one byte changed after
    // signing); none when the release has no payload or it cannot be built (logged).
    std::optional<UpdatePayload> updatePayload(const std::string& channel, const std::string& version) const;
    ~SimRESTService();

    // Registers the handler for the service host of every cluster of the world (again after the world
    // changed). Requests to other hosts are not this service's.
    void install();
    void uninstall();
    bool isInstalled() const { return !_registrations.empty(); }

    // --- App clients ----------------------------------------------------------------------------
    // Accepts app-token requests with this key and a secret that matches the salted hash (the form
    // `PasswordHash` writes). A malformed hash is logged and registers nothing (false).
    bool registerAppClient(std::string clientKey, std::string clientSecretHash);
    // Registers the clients of a JSON file [{"clientKey": …, "clientSecretHash": …}]; a file that cannot
    // be read or decoded is logged and registers nothing. Returns how many were registered.
    int loadAppClients(const std::filesystem::path& path);
    // The file of the app clients that ship with the simulated service (resources/simservice).
    static std::optional<std::filesystem::path> defaultAppClientsPath();

    // --- Faults ---------------------------------------------------------------------------------
    // Every answer comes this long after its request (0: at once).
    void setAnswerDelay(foundation::TimeInterval delay) { _answerDelay = delay; }
    // Refuses every access token issued so far as expired; their refresh tokens still work.
    void expireAccessTokens();
    // The next request to "METHOD /path" is answered with this status and body, as they stand.
    void planAnswer(std::string route, int status, std::string body);

    // --- The identity provider's side of single sign-on ---------------------------------------------
    // What the browser gets after `userName` signs in at the identity-provider page `idpURL` (the URL
    // the client made from the security profile): the redirect URI with the tokens, or nothing when the
    // page is not one this service gave out or the user may not sign in through it.
    std::optional<foundation::URL> completeSingleSignOn(const foundation::URL& idpURL,
                                                        std::string_view userName);

    // Serves the identity-provider page to browsers on the loopback interface (see
    // `IdentityProviderPage`) and names it in the security profiles from now on, so that a sign-on runs
    // through a real browser. False, logged, when it cannot listen: profiles then keep naming the page
    // on the service host, which only `completeSingleSignOn` reaches.
    bool serveIdentityProviderPageOnLoopback();
    // The loopback page's answer to a browser's GET of `target` (path and query): the sign-in page that
    // lists the enterprise's single-sign-on accounts as links, or, once one is picked ("username"), the
    // redirect with the tokens.
    PageAnswer identityProviderPageForBrowser(std::string_view target);

    // --- The live stream's start page ----------------------------------------------------------------
    // What a browser gets for the start page's `target` (path and query): with the meeting ("mid") and
    // a meeting token of it ("mat") the meeting's stream to "FBLive" starts and the page says so;
    // anything else is refused (400, 401 or 404) and starts nothing. The loopback page answers it too.
    PageAnswer liveStreamStartPage(std::string_view target);

    // --- The calendar vendors' consent page ------------------------------------------------------
    // What the browser gets after `userName` consents at the calendar authorisation page `url` (the
    // URL the calendar client made): the redirect URI with "code" and "state", or nothing when the page
    // or its redirect URI is not one this service accepts.
    std::optional<foundation::URL> authorizeCalendar(const foundation::URL& url, std::string_view userName);

    // What the desktop's browser does with a page the app opens, when the page is this service's own
    // calendar consent page: it agrees as the signed-in account (`accountID`) or refuses as the world
    // says, and lands on the redirect URI with "code" and "state", or with "error" "access_denied" and
    // "state" (also without a signed-in account); a Google consent is followed by the browser's report on
    // the calendar extension, as the world names it (a qvxb://google_calendar_extension_detection link).
    // A consent page whose redirect URI this service does not accept leads nowhere: the answer has no
    // redirect. Nothing for a page that is not a consent page of this service.
    struct CalendarConsent {
        std::optional<foundation::URL> redirect;
        std::optional<foundation::URL> extensionReport;
    };
    std::optional<CalendarConsent> answerCalendarConsent(const foundation::URL& page,
                                                         std::optional<std::int64_t> accountID);

    // --- The web pages' sign-in ------------------------------------------------------------------
    // A one-time code that signs a browser in to the service's web pages: the route
    // "POST /v1/users/me/web-login-codes" issues one for the signed-in account; only its SHA-256 hash is
    // kept. A code is good once, within `kWebLoginCodeLifetime` seconds of its issue.
    static constexpr foundation::TimeInterval kWebLoginCodeLifetime = 60;
    // The account a code names, taking the code: none for a code that is unknown, used or too old.
    std::optional<std::int64_t> redeemWebLoginCode(std::string_view code);
    // What a browser gets for the web sign-in page's `target` (path and query, "/usertoken/login?next=
    // …&login_code=…"): with a good code the page of "next" (a path on the service's own site), signed
    // in; with a used, old or unknown code 401; without one the sign-in form's page (401 too).
    PageAnswer webLoginPage(std::string_view target);

    // The service `installShared()` made, while it lives.
    static std::shared_ptr<SimRESTService> embedded();

    // --- What clients told the service, for tests ----------------------------------------------------
    bool hasLoggedConsent(std::int64_t accountID) const { return _consents.count(accountID) > 0; }
    void setEmailPreferencesReviewed(std::int64_t accountID, bool reviewed);
    // How many requests the handler answered (planned answers and failures included).
    int requestCount() const { return _requestCount; }

private:
    struct PendingSingleSignOn {
        std::string samlRequest;
        std::int64_t enterpriseID = 0;
        std::string redirectURI;
        // The client's "state" value, handed back with the redirect; empty when it sent none.
        std::string state;
    };

    explicit SimRESTService(std::shared_ptr<SimService> service);
    void handle(const std::shared_ptr<foundation::URLProtocolResponder>& responder);
    void handleBrandingImage(const std::shared_ptr<foundation::URLProtocolResponder>& responder,
                             std::string_view name);
    void handleUpdate(const std::shared_ptr<foundation::URLProtocolResponder>& responder);
    RESTReply route(const RESTCall& call);

    // Routes, by area.
    RESTReply appToken(const RESTCall& call);
    RESTReply userToken(const RESTCall& call);
    RESTReply tokenInfo(const RESTCall& call);
    RESTReply refresh(const RESTCall& call);
    RESTReply securityProfile(const RESTCall& call);
    RESTReply samlRequest(const RESTCall& call);
    RESTReply identityProviderPage(const RESTCall& call);
    RESTReply currentUser(const RESTCall& call);
    RESTReply userEnterprise(const RESTCall& call);
    RESTReply enterprise(const RESTCall& call, std::int64_t enterpriseID);
    RESTReply enterpriseFeatures(std::int64_t enterpriseID);
    RESTReply enterpriseAttributes(const RESTCall& call, std::int64_t enterpriseID);
    RESTReply scheduledMeetings(const RESTCall& call);
    RESTReply meeting(const RESTCall& call, const std::string& meetingID);
    RESTReply meetingToken(const RESTCall& call, const std::string& meetingID);
    RESTReply personalRoom(const RESTCall& call);
    RESTReply phoneNumbers(const RESTCall& call);
    RESTReply consent(const RESTCall& call);
    RESTReply emailPreferences(const RESTCall& call);
    RESTReply webLoginCode(const RESTCall& call);
    RESTReply gatewayToken(const RESTCall& call, const std::string& meetingID);
    RESTReply stopStream(const RESTCall& call, const std::string& meetingID, const std::string& streamID);

    RESTReply calendarAuthorize(const RESTCall& call, CalendarProvider provider);
    RESTReply calendarToken(const RESTCall& call, CalendarProvider provider);
    RESTReply calendarEvents(const RESTCall& call, CalendarProvider provider);
    std::optional<foundation::URL> grantCalendarCode(CalendarProvider provider,
                                                     const std::string& redirectURI, const std::string& state,
                                                     std::string_view userName);

    // The signed-in account of a call's bearer token, or the 401 reply.
    const Account* signedInAccount(const RESTCall& call, RESTReply& refusal) const;
    bool isAppToken(std::string_view token) const { return _appTokens.count(std::string(token)) > 0; }
    std::optional<foundation::URL> finishSingleSignOn(const std::string& samlRequest,
                                                      const std::string& relayState,
                                                      std::string_view userName);
    nlohmann::json signedInAnswer(const std::string& accessToken, std::int64_t accountID);

    std::shared_ptr<SimService> _service;
    // Payloads built so far, by their folder, key and tampering.
    mutable std::map<std::string, std::optional<UpdatePayload>> _payloads;
    std::unique_ptr<IdentityProviderPage> _loopbackPage;
    std::vector<foundation::URLProtocol::Registration> _registrations;
    foundation::URLProtocol::Registration _elsewhere;
    std::map<std::string, std::string> _appClients;
    std::set<std::string> _appTokens;
    std::map<std::string, PendingSingleSignOn> _pendingSingleSignOns;
    std::map<std::string, std::string> _gatewayTokens;
    std::map<std::string, std::pair<int, std::string>> _plannedAnswers;
    struct CalendarGrant {
        CalendarProvider provider = CalendarProvider::google;
        std::int64_t accountID = 0;
        std::string redirectURI;
    };
    // The consent codes, good for one exchange; the tokens they give are in the service's issued tokens.
    std::map<std::string, CalendarGrant> _calendarCodes;
    std::set<std::int64_t> _consents;
    std::set<std::int64_t> _reviewedEmailPreferences;
    struct WebLoginCode {
        std::int64_t accountID = 0;
        foundation::MonotonicTime issued{};
    };
    // By the SHA-256 hash of the code.
    std::map<std::string, WebLoginCode> _webLoginCodes;
    foundation::TimeInterval _answerDelay = 0;
    int _requestCount = 0;
};

} // namespace simservice
