#include "frameworks/calendars/CalendarAuthClient.h"

#include "frameworks/api/HTTPHelpers.h"
#include "frameworks/api/RESTClient.h"
#include "frameworks/basecore/ClusterProviderProtocol.h"
#include "platform/foundation/Json.h"

namespace calendars {

namespace {

foundation::JsonResult<CalendarTokens> decodeTokens(const nlohmann::json& json)
{
    auto object = foundation::JsonObjectReader::make(json);
    if (!object)
        return object.error();
    auto access = object->decode<std::string>("accessToken");
    if (!access)
        return access.error();
    auto refresh = object->decodeIfPresent<std::string>("refreshToken");
    if (!refresh)
        return refresh.error();
    return CalendarTokens{*access, *refresh};
}

} // namespace

CalendarAuthClient::CalendarAuthClient(CalendarProvider provider,
                                       std::shared_ptr<foundation::URLSession> urlSession)
    : _provider(provider)
    , _client(api::RESTClient::create(std::move(urlSession), {}, {}))
{
}

CalendarAuthClient::~CalendarAuthClient() = default;

foundation::URL CalendarAuthClient::authorizationURL(const std::string& redirectURI,
                                                     const std::string& state) const
{
    auto base = *foundation::URL::fromString(calendarServiceURL().absoluteString() + "/v1/calendars/" +
                                             std::string(rawValue(_provider)) + "/authorize");
    return api::appendingQueryParams(base, {{"redirect_uri", redirectURI}, {"state", state}});
}

void CalendarAuthClient::exchangeCode(const std::string& code, const std::string& redirectURI,
                                      api::SuccessHandler<CalendarTokens> onSucceed,
                                      api::FailureHandler onFail)
{
    api::RESTRequest request;
    request.method = "POST";
    request.path = "/v1/calendars/" + std::string(rawValue(_provider)) + "/token";
    request.body = nlohmann::json{{"code", code}, {"redirectUri", redirectURI}};
    _client->send(std::move(request), calendarServiceProvider(),
                  api::decodingCompletion<CalendarTokens>("the calendar sign-in", decodeTokens,
                                                          std::move(onSucceed), std::move(onFail)));
}

void CalendarAuthClient::refreshTokens(const std::string& refreshToken,
                                       api::SuccessHandler<CalendarTokens> onSucceed,
                                       api::FailureHandler onFail)
{
    api::RESTRequest request;
    request.method = "POST";
    request.path = "/v1/calendars/" + std::string(rawValue(_provider)) + "/token";
    request.body = nlohmann::json{{"refreshToken", refreshToken}};
    _client->send(std::move(request), calendarServiceProvider(),
                  api::decodingCompletion<CalendarTokens>("the calendar refresh", decodeTokens,
                                                          std::move(onSucceed), std::move(onFail)));
}

} // namespace calendars
