/*
 * Turns the events of a connected Google or Office 365 calendar into upcoming meetings. Both
 * managers are thin: they pass their calendar client and sign-in to fetchFrom, which reads the
 * token, asks for the events around the present time and keeps those with a meeting ID. The
 * outcome goes to the success or the failure callback, and no meetings are stored between fetches.
 */
#include "frameworks/common/CalendarMeetingManagers.h"

#include "frameworks/common/CalendarAuthManager.h"
#include "frameworks/common/ZelkGoogleAuthManager.h"
#include "frameworks/common/ZelkO365AuthManager.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URL.h"

#include <chrono>

namespace common {

namespace {

constexpr auto kLookBehind = std::chrono::hours(1);
// Two days ahead: whatever the hour now, all of tomorrow's calendar meetings stand under tomorrow's
// header beside the scheduled ones.
constexpr auto kLookAhead = std::chrono::hours(48);

// The web origin of an invitation's join link ("https://corvana.example" of
// "https://corvana.example/100200300"): the cluster the link names. Whether the join may go there is
// the list's to decide. Nothing for a link that is no absolute URL.
std::optional<std::string> webOrigin(const std::optional<std::string>& joinURL)
{
    if (!joinURL)
        return std::nullopt;
    const auto url = foundation::URL::fromString(*joinURL);
    if (!url || !url->scheme() || !url->host() || url->host()->empty())
        return std::nullopt;
    std::string origin = *url->scheme() + "://" + url->percentEncodedHost();
    if (url->port())
        origin += ":" + std::to_string(*url->port());
    return origin;
}

// Serves both managers, whose client and sign-in types differ but offer the same calls. The google
// flag only decides which ID field receives the event's ID.
template <typename Calendar, typename Auth>
void fetchFrom(const std::shared_ptr<Calendar>& calendar, const std::shared_ptr<Auth>& auth, bool google,
               std::function<void(std::vector<UpcomingMeeting>)> onSuccess, std::function<void()> onFailure)
{
    auto token = auth->accessToken();
    // Without a token the fetch counts as an empty success, not as a failure. The answer is queued
    // on the main queue, so onSuccess is not called from inside this function.
    if (!token) {
        foundation::DispatchQueue::main().async([onSuccess] { onSuccess({}); });
        return;
    }
    // One reading of the clock serves both ends: at Monday 10:00 the window runs from Monday 09:00
    // to Wednesday 10:00, and even at Monday 00:00 it reaches Wednesday 00:00, past all of
    // Tuesday.
    auto now = foundation::wallClockNow();
    calendar->getEvents(
        *token, now - kLookBehind, now + kLookAhead,
        [onSuccess, google](std::vector<calendars::CalendarEvent> events) {
            std::vector<UpcomingMeeting> meetings;
            for (const auto& event : events) {
                // An event without a meeting ID drops out: of three events of which one has an ID,
                // one meeting is handed on.
                if (!event.meetingID)
                    continue;
                UpcomingMeeting meeting;
                meeting.title = event.title;
                meeting.meetingID = *event.meetingID;
                meeting.startDate = event.start;
                meeting.endDate = event.end;
                meeting.organizer = event.organizer;
                meeting.attendees = event.attendees;
                meeting.clusterWebURL = webOrigin(event.joinURL);
                (google ? meeting.googleID : meeting.o365ID) = event.id;
                meetings.push_back(std::move(meeting));
            }
            onSuccess(std::move(meetings));
        },
        [onFailure](std::optional<api::QACError> error) {
            // The cause ends in the log, as onFailure takes no argument.
            LOG_INFO("The calendar's events could not be loaded: {}",
                     error ? error->debugDescription() : std::string("no error"));
            onFailure();
        });
}

} // namespace

GoogleMeetingManager::GoogleMeetingManager(
    std::shared_ptr<calendars::GoogleCalendarManagerProtocol> googleCalendarManager,
    std::shared_ptr<ZelkGoogleAuthManagerProtocol> googleAuthManager)
    : _calendar(std::move(googleCalendarManager))
    , _auth(std::move(googleAuthManager))
{
    // Checked once here because fetchFrom uses both pointers without testing them.
    foundation::precondition(_calendar && _auth, "GoogleMeetingManager: a calendar and its sign-in");
}

void GoogleMeetingManager::fetchUpcomingMeetings(std::function<void(std::vector<UpcomingMeeting>)> onSuccess,
                                                 std::function<void()> onFailure)
{
    fetchFrom(_calendar, _auth, true, std::move(onSuccess), std::move(onFailure));
}

O365MeetingManager::O365MeetingManager(
    std::shared_ptr<calendars::O365CalendarManagerProtocol> o365CalendarManager,
    std::shared_ptr<ZelkO365AuthManagerProtocol> o365AuthManager)
    : _calendar(std::move(o365CalendarManager))
    , _auth(std::move(o365AuthManager))
{
    foundation::precondition(_calendar && _auth, "O365MeetingManager: a calendar and its sign-in");
}

void O365MeetingManager::fetchUpcomingMeetings(std::function<void(std::vector<UpcomingMeeting>)> onSuccess,
                                               std::function<void()> onFailure)
{
    fetchFrom(_calendar, _auth, false, std::move(onSuccess), std::move(onFailure));
}

} // namespace common
