// The simulated calendar vendors: their consent page, tokens and events, over the world's calendar
// events of each account.

#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/rest/RESTMessage.h"
#include "frameworks/simservice/rest/SimRESTService.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URLComponents.h"
#include "platform/foundation/UUID.h"

#include <chrono>

namespace simservice {

namespace {

const char* nameOf(CalendarProvider provider)
{
    return provider == CalendarProvider::google ? "google" : "o365";
}

// The vendor's name in the kept grants.
std::string grantName(CalendarProvider provider)
{
    return provider == CalendarProvider::google ? "google" : "office365";
}

bool isAllowedRedirect(CalendarProvider provider, const std::string& redirectURI)
{
    auto action = std::string("oauth/") + nameOf(provider);
    return redirectURI == "qvxb://" + action || redirectURI == "http://127.0.0.1:18171/" + action;
}

std::optional<std::int64_t> secondsParameter(const RESTCall& call, const std::string& key)
{
    auto found = call.query.find(key);
    if (found == call.query.end())
        return std::nullopt;
    try {
        std::size_t used = 0;
        auto value = std::stoll(found->second, &used);
        if (used == found->second.size())
            return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

std::optional<foundation::URL> SimRESTService::grantCalendarCode(CalendarProvider provider,
                                                                 const std::string& redirectURI,
                                                                 const std::string& state,
                                                                 std::string_view userName)
{
    const auto* account = _service->accountByUserName(userName);
    if (!account || !isAllowedRedirect(provider, redirectURI))
        return std::nullopt;
    auto redirect = foundation::URLComponents::fromString(redirectURI);
    if (!redirect)
        return std::nullopt;
    auto code = "code-" + foundation::UUID().uuidString();
    _calendarCodes[code] = CalendarGrant{provider, account->id, redirectURI};
    redirect->setQueryItems(std::vector<foundation::URLQueryItem>{{"code", code}, {"state", state}});
    return redirect->url();
}

std::optional<foundation::URL> SimRESTService::authorizeCalendar(const foundation::URL& url,
                                                                 std::string_view userName)
{
    auto components = foundation::URLComponents(url);
    auto segments = url.pathComponents();
    if (segments.size() < 2)
        return std::nullopt;
    auto providerName = segments[segments.size() - 2];
    if (providerName != "google" && providerName != "office365")
        return std::nullopt;
    std::string redirectURI, state;
    for (const auto& item : components.queryItems().value_or(std::vector<foundation::URLQueryItem>{})) {
        if (item.name == "redirect_uri")
            redirectURI = item.value.value_or("");
        else if (item.name == "state")
            state = item.value.value_or("");
    }
    return grantCalendarCode(providerName == "google" ? CalendarProvider::google
                                                      : CalendarProvider::office365,
                             redirectURI, state, userName);
}

std::optional<SimRESTService::CalendarConsent>
SimRESTService::answerCalendarConsent(const foundation::URL& page, std::optional<std::int64_t> accountID)
{
    // Only the consent pages on this service's own hosts: "/v1/calendars/<vendor>/authorize".
    bool ownHost = false;
    for (const auto& cluster : _service->clusters())
        if (auto url = foundation::URL::fromString(cluster.serviceURL);
            url && !page.percentEncodedHost().empty() &&
            url->percentEncodedHost() == page.percentEncodedHost() && url->port() == page.port() &&
            !page.user())
            ownHost = true;
    const auto segments = page.pathComponents();
    if (!ownHost || page.scheme() != "https" || segments.size() != 5 || segments[1] != "v1" ||
        segments[2] != "calendars" || (segments[3] != "google" && segments[3] != "office365") ||
        segments[4] != "authorize")
        return std::nullopt;
    const auto provider = segments[3] == "google" ? CalendarProvider::google : CalendarProvider::office365;
    std::string redirectURI, state;
    for (const auto& item :
         foundation::URLComponents(page).queryItems().value_or(std::vector<foundation::URLQueryItem>{})) {
        if (item.name == "redirect_uri")
            redirectURI = item.value.value_or("");
        else if (item.name == "state")
            state = item.value.value_or("");
    }
    CalendarConsent answer;
    if (!isAllowedRedirect(provider, redirectURI)) {
        LOG_WARNING("Simulated browser: a {} consent page with a redirect the service does not accept leads "
                    "nowhere",
                    nameOf(provider));
        return answer;
    }
    const auto* account = accountID ? _service->account(*accountID) : nullptr;
    if (!account || account->refusesCalendarConsent) {
        LOG_INFO("Simulated browser: the {} calendar consent is refused", nameOf(provider));
        auto redirect = foundation::URLComponents::fromString(redirectURI);
        redirect->setQueryItems(
            std::vector<foundation::URLQueryItem>{{"error", "access_denied"}, {"state", state}});
        answer.redirect = redirect->url();
        return answer;
    }
    answer.redirect = grantCalendarCode(provider, redirectURI, state, account->userName);
    LOG_INFO("Simulated browser: the {} calendar consent is given", nameOf(provider));
    if (provider == CalendarProvider::google) {
        const auto& desktop = _service->world().desktopCalendar;
        auto report = foundation::URLComponents::fromString("qvxb://google_calendar_extension_detection");
        report->setQueryItems(std::vector<foundation::URLQueryItem>{
            {"browserHasGoogleCalendarExtension", desktop.browserHasCalendarExtension ? "true" : "false"},
            {"browserSupportsGoogleCalendarExtension",
             desktop.browserSupportsCalendarExtension ? "true" : "false"},
            {"browserUserAgent", "CorvanaSimulatedBrowser/1.0"}});
        answer.extensionReport = report->url();
    }
    return answer;
}

RESTReply SimRESTService::calendarAuthorize(const RESTCall& call, CalendarProvider provider)
{
    auto value = [&](const char* key) {
        auto found = call.query.find(key);
        return found == call.query.end() ? std::string() : found->second;
    };
    auto redirect = grantCalendarCode(provider, value("redirect_uri"), value("state"), value("username"));
    if (!redirect)
        return RESTReply::error(400, "consent_refused", "The calendar consent cannot be given.");
    return RESTReply{302, std::nullopt, {{"Location", redirect->absoluteString()}}};
}

RESTReply SimRESTService::calendarToken(const RESTCall& call, CalendarProvider provider)
{
    if (!call.body || !call.body->is_object())
        return RESTReply::error(400, "invalid_request", "A JSON body is required.");
    auto body = foundation::JsonObjectReader::make(*call.body);
    CalendarGrant grant;
    if (auto code = body->attempt<std::string>("code")) {
        auto found = _calendarCodes.find(*code);
        auto redirectURI = body->attempt<std::string>("redirectUri").value_or("");
        if (found == _calendarCodes.end() || found->second.provider != provider ||
            found->second.redirectURI != redirectURI)
            return RESTReply::error(400, "invalid_grant", "The code is not valid.");
        grant = found->second;
        // A code is good for one exchange.
        _calendarCodes.erase(found);
    } else if (auto refreshToken = body->attempt<std::string>("refreshToken")) {
        // A refresh token serves once, also when it is shown to the wrong vendor.
        auto kept = _service->issuedTokens().takeCalendarRefreshGrant(*refreshToken);
        if (!kept || kept->provider != grantName(provider))
            return RESTReply::error(401, "invalid_grant", "The refresh token is not valid.");
        grant.provider = provider;
        grant.accountID = kept->accountID;
    } else {
        return RESTReply::error(400, "invalid_request", "code or refreshToken is required.");
    }
    auto [access, refresh] =
        _service->issuedTokens().issueCalendarTokens({grantName(grant.provider), grant.accountID});
    return RESTReply::ok({{"accessToken", access}, {"refreshToken", refresh}});
}

RESTReply SimRESTService::calendarEvents(const RESTCall& call, CalendarProvider provider)
{
    auto grant = call.bearerToken ? _service->issuedTokens().calendarGrantOfAccessToken(*call.bearerToken)
                                  : std::nullopt;
    if (!grant || grant->provider != grantName(provider))
        return RESTReply::error(401, "invalid_token", "A calendar token is required.");
    auto from = secondsParameter(call, "from");
    auto to = secondsParameter(call, "to");
    if (!from || !to)
        return RESTReply::error(400, "invalid_request", "from and to are required, in seconds.");
    nlohmann::json list = nlohmann::json::array();
    for (const auto& event : _service->calendarEvents(grant->accountID, provider)) {
        auto start = std::chrono::duration_cast<std::chrono::seconds>(event.start).count();
        auto end = std::chrono::duration_cast<std::chrono::seconds>(event.end).count();
        if (end < *from || start > *to)
            continue;
        nlohmann::json entry{{"id", event.id}, {"title", event.title}, {"start", start}, {"end", end}};
        foundation::setJsonIfPresent(entry, "meetingID", event.meetingID);
        foundation::setJsonIfPresent(entry, "joinURL", event.joinURL);
        foundation::setJsonIfPresent(entry, "organizer", event.organizer);
        if (!event.attendees.empty())
            entry["attendees"] = event.attendees;
        list.push_back(std::move(entry));
    }
    return RESTReply::ok({{"events", list}});
}

} // namespace simservice
