#include "frameworks/calendars/CalendarEventsClient.h"

#include "frameworks/api/HTTPHelpers.h"
#include "frameworks/api/RESTClient.h"
#include "frameworks/basecore/ClusterProviderProtocol.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Json.h"

#include <chrono>
#include <cmath>

namespace calendars {

namespace {

foundation::JsonResult<foundation::WallTime> decodeTime(const foundation::JsonObjectReader& object,
                                                        std::string_view key)
{
    auto seconds = object.decode<double>(key);
    if (!seconds)
        return seconds.error();
    if (!std::isfinite(*seconds) || std::fabs(*seconds) > 9e9)
        return foundation::JsonError{foundation::JsonError::Kind::typeMismatch, std::string(key),
                                     "a time out of range"};
    return std::chrono::duration_cast<foundation::WallTime>(std::chrono::duration<double>(*seconds));
}

foundation::JsonResult<std::vector<CalendarEvent>> decodeEvents(const nlohmann::json& json)
{
    auto object = foundation::JsonObjectReader::make(json);
    if (!object)
        return object.error();
    auto list = object->decode<std::vector<nlohmann::json>>("events");
    if (!list)
        return list.error();
    std::vector<CalendarEvent> events;
    for (std::size_t index = 0; index < list->size(); ++index) {
        auto entry =
            foundation::JsonObjectReader::make((*list)[index], "events[" + std::to_string(index) + "]");
        if (!entry)
            return entry.error();
        CalendarEvent event;
        auto id = entry->decode<std::string>("id");
        if (!id)
            return id.error();
        event.id = *id;
        event.title = entry->attempt<std::string>("title").value_or("");
        auto start = decodeTime(*entry, "start");
        if (!start)
            return start.error();
        event.start = *start;
        auto end = decodeTime(*entry, "end");
        if (!end)
            return end.error();
        event.end = *end;
        event.meetingID = entry->attempt<std::string>("meetingID");
        event.joinURL = entry->attempt<std::string>("joinURL");
        event.organizer = entry->attempt<std::string>("organizer");
        event.attendees =
            entry->attempt<std::vector<std::string>>("attendees").value_or(std::vector<std::string>{});
        events.push_back(std::move(event));
    }
    return events;
}

double secondsOf(foundation::WallTime time)
{
    return std::chrono::duration<double>(time).count();
}

} // namespace

CalendarEventsClient::CalendarEventsClient(
    CalendarProvider provider, std::shared_ptr<foundation::URLSession> urlSession,
    std::shared_ptr<CalendarTokenRefreshHandlerProtocol> tokenRefreshHandler)
    : _provider(provider)
    , _client(api::RESTClient::create(std::move(urlSession), {}, {}))
    , _tokenRefreshHandler(tokenRefreshHandler)
{
}

CalendarEventsClient::~CalendarEventsClient() = default;

void CalendarEventsClient::getEvents(const std::string& accessToken, foundation::WallTime from,
                                     foundation::WallTime to,
                                     api::SuccessHandler<std::vector<CalendarEvent>> onSucceed,
                                     api::FailureHandler onFail)
{
    send(accessToken, from, to, std::move(onSucceed), std::move(onFail), true);
}

void CalendarEventsClient::send(const std::string& accessToken, foundation::WallTime from,
                                foundation::WallTime to,
                                api::SuccessHandler<std::vector<CalendarEvent>> onSucceed,
                                api::FailureHandler onFail, bool mayRefresh)
{
    api::RESTRequest request;
    request.path = "/v1/calendars/" + std::string(rawValue(_provider)) + "/events";
    request.query = {{"from", std::to_string(static_cast<long long>(secondsOf(from)))},
                     {"to", std::to_string(static_cast<long long>(secondsOf(to)))}};
    request.authorization = api::RESTRequest::Authorization::givenToken;
    request.token = accessToken;
    auto weakRefresher = _tokenRefreshHandler;
    auto weakSelf = weak_from_this();
    auto decode = api::decodingCompletion<std::vector<CalendarEvent>>("the calendar events", decodeEvents,
                                                                      onSucceed, onFail);
    _client->send(
        std::move(request), calendarServiceProvider(),
        [decode, weakRefresher, mayRefresh, from, to, onSucceed, onFail, weakSelf](api::RESTResult result) {
            auto refresher = weakRefresher.lock();
            if (!result && result.error().httpStatusCode == 401 && mayRefresh && refresher) {
                refresher->refreshCalendarToken(
                    [weakSelf, from, to, onSucceed, onFail](std::optional<std::string> token) {
                        auto self = weakSelf.lock();
                        if (!self) {
                            onFail(api::QACError{api::GenericError::cancelled, std::nullopt, std::nullopt,
                                                 "the calendar client is gone"});
                            return;
                        }
                        if (!token) {
                            onFail(api::QACError{api::GenericError::unauthorized, 401, std::nullopt,
                                                 "the calendar account must sign in again"});
                            return;
                        }
                        self->send(*token, from, to, onSucceed, onFail, false);
                    });
                return;
            }
            decode(std::move(result));
        });
}

} // namespace calendars
