// The simulated calendar vendors: their consent page, tokens and events, over the world's calendar
// events of each account.

#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/rest/RESTMessage.h"
#include "frameworks/simservice/rest/SimRESTService.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/URLComponents.h"
#include "platform/foundation/UUID.h"

#include <chrono>

namespace simservice {

namespace {

const char* nameOf(CalendarProvider provider)
{
    return provider == CalendarProvider::google ? "google" : "o365";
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
        auto found = _calendarRefreshTokens.find(*refreshToken);
        if (found == _calendarRefreshTokens.end() || found->second.provider != provider)
            return RESTReply::error(401, "invalid_grant", "The refresh token is not valid.");
        grant = found->second;
        _calendarRefreshTokens.erase(found);
    } else {
        return RESTReply::error(400, "invalid_request", "code or refreshToken is required.");
    }
    auto access = "calendar-" + foundation::UUID().uuidString();
    auto refresh = "calendar-refresh-" + foundation::UUID().uuidString();
    _calendarAccessTokens[access] = grant;
    _calendarRefreshTokens[refresh] = grant;
    return RESTReply::ok({{"accessToken", access}, {"refreshToken", refresh}});
}

RESTReply SimRESTService::calendarEvents(const RESTCall& call, CalendarProvider provider)
{
    auto grant =
        call.bearerToken ? _calendarAccessTokens.find(*call.bearerToken) : _calendarAccessTokens.end();
    if (grant == _calendarAccessTokens.end() || grant->second.provider != provider)
        return RESTReply::error(401, "invalid_token", "A calendar token is required.");
    auto from = secondsParameter(call, "from");
    auto to = secondsParameter(call, "to");
    if (!from || !to)
        return RESTReply::error(400, "invalid_request", "from and to are required, in seconds.");
    nlohmann::json list = nlohmann::json::array();
    for (const auto& event : _service->calendarEvents(grant->second.accountID, provider)) {
        auto start = std::chrono::duration_cast<std::chrono::seconds>(event.start).count();
        auto end = std::chrono::duration_cast<std::chrono::seconds>(event.end).count();
        if (end < *from || start > *to)
            continue;
        nlohmann::json entry{{"id", event.id}, {"title", event.title}, {"start", start}, {"end", end}};
        foundation::setJsonIfPresent(entry, "meetingID", event.meetingID);
        foundation::setJsonIfPresent(entry, "joinURL", event.joinURL);
        list.push_back(std::move(entry));
    }
    return RESTReply::ok({{"events", list}});
}

} // namespace simservice
