#include "frameworks/calendars/GoogleAuthManager.h"
#include "frameworks/calendars/GoogleCalendarManager.h"
#include "frameworks/calendars/O365CalendarManager.h"

#include "frameworks/api/HTTPHelpers.h"
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/rest/SimRESTService.h"

#include "platform/foundation/TestClock.h"
#include "platform/foundation/URLSession.h"

#include <gtest/gtest.h>

using namespace calendars;

namespace {

simservice::World calendarWorld()
{
    using namespace simservice;
    World world;
    world.clusters.push_back(
        {ClusterKind::production, "Corvana", "https://corvana.example", "https://api.corvana.example"});
    Account ann;
    ann.id = 11;
    ann.userName = "ann@example.com";
    ann.displayName = "Ann";
    world.accounts.push_back(ann);
    auto event = [](std::string id, simservice::CalendarProvider provider, long long start) {
        simservice::CalendarEvent e;
        e.id = std::move(id);
        e.accountID = 11;
        e.provider = provider;
        e.title = "Review " + e.id;
        e.start = std::chrono::seconds(start);
        e.end = std::chrono::seconds(start + 1800);
        e.meetingID = "100200300";
        return e;
    };
    world.calendarEvents.push_back(event("g1", simservice::CalendarProvider::google, 1'800'000'000));
    world.calendarEvents.push_back(event("g2", simservice::CalendarProvider::google, 1'900'000'000));
    world.calendarEvents.push_back(event("o1", simservice::CalendarProvider::office365, 1'800'000'000));
    return world;
}

class RefreshThrough final : public CalendarTokenRefreshHandlerProtocol {
public:
    explicit RefreshThrough(std::function<void(std::function<void(std::optional<std::string>)>)> refresh)
        : _refresh(std::move(refresh))
    {
    }
    void refreshCalendarToken(std::function<void(std::optional<std::string>)> completion) override
    {
        refreshes++;
        _refresh(std::move(completion));
    }
    int refreshes = 0;

private:
    std::function<void(std::function<void(std::optional<std::string>)>)> _refresh;
};

} // namespace

TEST(CalendarClientTest, ConsentCodeTokensAndEventsOfTheRange)
{
    foundation::TestClock clock;
    auto service = simservice::SimService::create(calendarWorld());
    auto rest = simservice::SimRESTService::create(service);
    rest->install();
    auto session = foundation::URLSession::shared();
    GoogleAuthManager auth(session);

    auto page = auth.authorizationURL("qvxb://oauth/google", "state-1");
    EXPECT_FALSE(
        rest->authorizeCalendar(auth.authorizationURL("https://evil.example/cb", "s"), "ann@example.com"));
    auto redirect = rest->authorizeCalendar(page, "ann@example.com");
    ASSERT_TRUE(redirect);
    auto query = api::queryDictionary(*redirect);
    EXPECT_EQ(query["state"], "state-1");

    std::optional<CalendarTokens> tokens;
    std::optional<api::QACError> reused;
    auth.exchangeCode(
        query["code"], "qvxb://oauth/google", [&](CalendarTokens t) { tokens = t; }, [](auto) { FAIL(); });
    clock.runUntilIdle();
    auth.exchangeCode(
        query["code"], "qvxb://oauth/google", [](auto) { FAIL(); }, [&](auto error) { reused = error; });
    clock.runUntilIdle();
    ASSERT_TRUE(tokens);
    EXPECT_TRUE(reused) << "a code is good for one exchange";

    auto refresher = std::make_shared<RefreshThrough>([&](auto completion) {
        auth.refreshTokens(
            *tokens->refreshToken, [completion](CalendarTokens renewed) { completion(renewed.accessToken); },
            [completion](auto) { completion(std::nullopt); });
    });
    auto calendar = std::make_shared<GoogleCalendarManager>(session, refresher);
    std::optional<std::vector<CalendarEvent>> events;
    calendar->getEvents(
        "not-a-token", std::chrono::seconds(1'799'000'000), std::chrono::seconds(1'850'000'000),
        [&](auto list) { events = list; }, [](auto error) { FAIL() << error->debugDescription(); });
    clock.runUntilIdle();
    EXPECT_EQ(refresher->refreshes, 1);
    ASSERT_TRUE(events);
    ASSERT_EQ(events->size(), 1u) << "only the range's Google events";
    EXPECT_EQ((*events)[0].id, "g1");
    EXPECT_EQ((*events)[0].meetingID, "100200300");
    EXPECT_EQ((*events)[0].start, std::chrono::seconds(1'800'000'000));

    auto office = std::make_shared<O365CalendarManager>(
        session, std::make_shared<RefreshThrough>([](auto completion) { completion(std::nullopt); }));
    std::optional<api::QACError> refused;
    office->getEvents(
        tokens->accessToken, std::chrono::seconds(0), std::chrono::seconds(2'000'000'000),
        [](auto) { FAIL() << "a Google token does not open the Office 365 calendar"; },
        [&](auto error) { refused = error; });
    clock.runUntilIdle();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->is(api::GenericError::unauthorized));
}
