#include "app/session/URLLaunchManager.h"
#include "app/session/LaunchURL.h"
#include "app/session/NonstandardBase32Decoder.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "platform/foundation/LogSinks.h"
#include "tests/app/session/SessionFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace sessiontest;
using app::ZelkJoinInformation;
using app::ZelkJoinMode;
using basecore::Cluster;
using clientcore::MeetingStartSource;
using clientcore::MeetingState;
using Params = std::map<std::string, std::string>;

Cluster clusterOf(std::string_view url)
{
    return Cluster::withWebURL(*foundation::URL::fromString(url));
}

// The inverse of the decoder, to write payloads.
std::string encode(std::string_view bytes)
{
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (unsigned char b : bytes) {
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 5) {
            out.push_back(app::NonstandardBase32Decoder::alphabet[(buffer >> (bits - 5)) & 31]);
            bits -= 5;
        }
    }
    if (bits > 0)
        out.push_back(app::NonstandardBase32Decoder::alphabet[(buffer << (5 - bits)) & 31]);
    return out;
}

class URLLaunchManagerTest : public ::testing::Test {
protected:
    URLLaunchManagerTest()
    {
        manager = app::URLLaunchManager::create(
            {std::make_shared<app::NonstandardBase32Decoder>(), zelk, core, clusterProvider, session, sso,
             rooms, google, o365, application, analyticsUtil, analytics, roomManager, calendar, firstTime});
        auto& events = manager->events();
        events.meetingAlreadyRunning.subscribe(lifetime,
                                               [this] { raised.push_back("meetingAlreadyRunning"); });
        events.focusMeetingId.subscribe(lifetime, [this] { raised.push_back("focusMeetingId"); });
        events.showSignIn.subscribe(lifetime, [this] { raised.push_back("showSignIn"); });
        events.joinedMeetingFromProtocolLaunch.subscribe(lifetime, [this] { raised.push_back("joined"); });
        events.showPreferences.subscribe(lifetime, [this] { raised.push_back("showPreferences"); });
    }

    void launch(const std::string& action, const std::string& data, const Params& params = {})
    {
        manager->onUrlLaunch(action, data, params);
    }

    ZelkJoinInformation join(std::optional<std::string> meetingID, std::optional<std::string> passcode,
                             std::optional<std::string> title, Cluster cluster, MeetingStartSource source,
                             ZelkJoinMode mode = ZelkJoinMode::useAudioPreference,
                             std::optional<std::int64_t> enterprise = std::nullopt)
    {
        return ZelkJoinInformation{std::move(title),    std::move(meetingID),
                                   std::move(passcode), std::string("Ada Lovelace"),
                                   std::move(cluster),  mode,
                                   std::move(source),   enterprise};
    }

    const Cluster outOfMeeting = clusterOf("https://eu.corvana.example");
    std::shared_ptr<RecordingZelkJoinManager> zelk = std::make_shared<RecordingZelkJoinManager>();
    std::shared_ptr<FakeMeetingJoinManager> core = std::make_shared<FakeMeetingJoinManager>();
    std::shared_ptr<FakeClusterProvider> clusterProvider =
        std::make_shared<FakeClusterProvider>(outOfMeeting);
    std::shared_ptr<FakeUserSession> session = std::make_shared<FakeUserSession>();
    std::shared_ptr<FakeSSOHandler> sso = std::make_shared<FakeSSOHandler>();
    std::shared_ptr<RecordingRoomJoinManager> rooms = std::make_shared<RecordingRoomJoinManager>();
    std::shared_ptr<FakeGoogleAuthManager> google = std::make_shared<FakeGoogleAuthManager>();
    std::shared_ptr<FakeO365AuthManager> o365 = std::make_shared<FakeO365AuthManager>();
    std::shared_ptr<FakeApplicationControl> application = std::make_shared<FakeApplicationControl>();
    std::shared_ptr<RecordingAnalyticsUtil> analyticsUtil = std::make_shared<RecordingAnalyticsUtil>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeRoomManager> roomManager = std::make_shared<FakeRoomManager>();
    std::shared_ptr<FakeCalendarAuthUIManager> calendar = std::make_shared<FakeCalendarAuthUIManager>();
    std::shared_ptr<FakeFirstTimeMeetingJoinManager> firstTime =
        std::make_shared<FakeFirstTimeMeetingJoinManager>();
    std::shared_ptr<app::URLLaunchManager> manager;
    std::vector<std::string> raised;
    talvo::Lifetime lifetime;
};

TEST(LaunchURLSplit, Table)
{
    struct Case {
        std::string_view url;
        std::optional<app::LaunchURL> expected;
    };
    const Case cases[] = {
        {"qvxb://meet/id/123456789", app::LaunchURL{"meet", "id/123456789", {}}},
        {"qvxb://dashboard/signIn?source=menulet",
         app::LaunchURL{"dashboard", "signIn", {{"source", "menulet"}}}},
        {"qvxb://open?source=menulet", app::LaunchURL{"open", "", {{"source", "menulet"}}}},
        {"qvxb://open", app::LaunchURL{"open", "", {}}},
        {"qvxb:///meeting/abc", app::LaunchURL{"meeting", "abc", {}}},
        {"qvxb://meet/id/1/2?cluster=https%3A%2F%2Fx.corvana.example&meeting_title=A%20B",
         app::LaunchURL{
             "meet", "id/1/2", {{"cluster", "https://x.corvana.example"}, {"meeting_title", "A B"}}}},
        {"qvxb:/meeting/abc", app::LaunchURL{"meeting", "abc", {}}},
        // Without a host the action is the second component, also of a relative path.
        {"qvxb:x/meeting/abc/def", app::LaunchURL{"meeting", "abc/def", {}}},
        {"qvxb:meeting/abc", app::LaunchURL{"abc", "", {}}},
        {"qvxb:meeting", std::nullopt},
        {"qvxb:///", std::nullopt},
        {"qvxb:", std::nullopt},
        {"not a url", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::LaunchURL::split(c.url), c.expected) << c.url;
}

TEST(MeetingAPIHostCheck, Table)
{
    struct Case {
        std::string_view url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://corvana.example", true},
        {"https://EU.Corvana.Example/api", true},
        {"https://a.b.corvana.test", true},
        {"https://evilcorvana.example", false},
        {"https://corvana.example.evil.test", false},
        {"https://other.test", false},
        {"mailto:someone", false},
        // The join sends the user's name and the passcode there: in the clear never, whatever the host.
        {"http://corvana.example", false},
        {"http://eu.corvana.example:443/api", false},
        {"HTTPS://eu.corvana.example", true},
        {"ftp://corvana.example", false},
        // The host as a browser or libcurl connects to it: an escape never passes, whatever the decoded
        // text ends with.
        {"https://evil.example%2f.corvana.example", false},
        {"https://evil.example%2e.corvana.example", false},
        {"https://evil.example%23.corvana.example", false},
        {"https://evil.example%3f.corvana.example", false},
        {"https://evil.example%40.corvana.example", false},
        {"https://evil.example%00.corvana.example", false},
        {"https://%63orvana.example", false},
        // A fully qualified name is the same host; an empty label is no host name.
        {"https://corvana.example.", true},
        {"https://eu.corvana.example./api", true},
        {"https://corvana.example..", false},
        {"https://eu..corvana.example", false},
        {"https://.corvana.example", false},
        {"https://CORVANA.EXAMPLE", true},
        // International names: the ASCII form of a sub-domain passes, another domain's does not, and the
        // Unicode form is no URL here at all.
        {"https://xn--bcher-kva.corvana.example", true},
        {"https://xn--crvana-wxa.example", false},
        {"https://c\u043Ervana.example", false},
        // A user or password before the host: browsers and libcurl need not agree where the host starts.
        {"https://corvana.example@evil.example", false},
        {"https://evil.example@corvana.example", false},
        {"https://user:secret@corvana.example", false},
        {"https://corvana.example:8443/api", true},
        {"https://evil.example:8443", false},
        {"https://[::1]", false},
        {"https://under_score.corvana.example", false},
        {"https://", false},
    };
    for (const auto& c : cases) {
        const auto url = foundation::URL::fromString(c.url);
        EXPECT_EQ(url && app::isAllowedMeetingApi(*url), c.allowed) << c.url;
    }

    EXPECT_EQ(app::meetingAPIHostsAllowedToLaunch(),
              (std::vector<std::string>{"corvana.example", "corvananet.example", "corvana-meet.example",
                                        "corvana.test"}))
        << "the four domains of the service, nothing more";
    foundation::ScopedLogCapture log;
    EXPECT_FALSE(
        app::isAllowedMeetingApi(*foundation::URL::fromString("https://other.test/api?token=secret")));
    EXPECT_TRUE(log->contains(foundation::LogLevel::info,
                              "Meeting API host other.test is not allowed to launch meetings"));
    EXPECT_FALSE(log->contains(foundation::LogLevel::info, "secret")) << "nothing of the query";
    // A host is named as written, so an escaped line break cannot start a forged log line.
    EXPECT_FALSE(
        app::isAllowedMeetingApi(*foundation::URL::fromString("https://a%0aforged.corvana.example")));
    EXPECT_TRUE(log->contains(foundation::LogLevel::info,
                              "Meeting API host a%0aforged.corvana.example is not allowed"));
    for (const auto& message : log->messages())
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

TEST_F(URLLaunchManagerTest, MeetIdTable)
{
    struct Case {
        std::string name;
        std::string data;
        Params params;
        std::optional<ZelkJoinInformation> join;
        std::vector<std::pair<std::string, std::string>> timeZero;
    };
    const auto protocol = MeetingStartSource::protocolLaunch();
    const std::vector<Case> cases = {
        {"menulet google",
         "id/123/456",
         {{"source", "menulet"}, {"meeting_source", "google"}, {"meeting_title", "Standup"}},
         join("123", "456", "Standup", outOfMeeting, app::MeetingStartSources::menuletGoogle()),
         {{"123", "menulet_google"}}},
        {"menulet recent",
         "id/1",
         {{"source", "menulet"}, {"meeting_source", "recent"}},
         join("1", "", std::nullopt, outOfMeeting, app::MeetingStartSources::menuletRecent()),
         {{"1", "menulet_recent"}}},
        {"menulet o365",
         "id/1",
         {{"source", "menulet"}, {"meeting_source", "o365"}},
         join("1", "", std::nullopt, outOfMeeting, protocol),
         {{"1", "menulet"}}},
        {"meeting source without menulet",
         "id/1",
         {{"source", "web"}, {"meeting_source", "google"}},
         join("1", "", std::nullopt, outOfMeeting, protocol),
         {{"1", "web"}}},
        {"no query",
         "id/123456789",
         {},
         join("123456789", "", std::nullopt, outOfMeeting, protocol),
         {{"123456789", "undefined"}}},
        {"trailing slash",
         "id/123456789/",
         {{"source", "Browser"}},
         join("123456789", "", std::nullopt, outOfMeeting, protocol),
         {{"123456789", "browser"}}},
        // A passcode may hold "/": the helper sends it escaped in one segment, the split decodes it.
        {"passcode with slashes",
         "id/9/8/7/",
         {},
         join("9", "8/7/", std::nullopt, outOfMeeting, protocol),
         {{"9", "undefined"}}},
        {"allowed cluster",
         "id/5",
         {{"cluster", "https://Meet.CORVANA.example"}},
         join("5", "", std::nullopt, clusterOf("https://Meet.CORVANA.example"), protocol),
         {{"5", "undefined"}}},
        {"cluster not allowed", "id/5", {{"cluster", "https://evilcorvana.example"}}, std::nullopt, {}},
        {"cluster in the clear", "id/5", {{"cluster", "http://meet.corvana.example"}}, std::nullopt, {}},
        {"cluster no URL", "id/5", {{"cluster", ""}}, std::nullopt, {}},
        {"empty ID", "id/", {}, std::nullopt, {}},
        {"empty ID twice", "id//", {}, std::nullopt, {}},
        {"no slash", "id", {}, std::nullopt, {}},
        {"other data", "something", {}, std::nullopt, {}},
        {"escaped cluster host",
         "id/5",
         {{"cluster", "https://evil.example%2f.corvana.example"}},
         std::nullopt,
         {}},
        // A meeting ID is digits, with the spaces and dashes people type between them.
        {"grouped ID",
         "id/123 456-789",
         {},
         join("123456789", "", std::nullopt, outOfMeeting, protocol),
         {{"123456789", "undefined"}}},
        {"ID in spaces",
         "id/ 42 ",
         {},
         join("42", "", std::nullopt, outOfMeeting, protocol),
         {{"42", "undefined"}}},
        {"letters", "id/abc", {}, std::nullopt, {}},
        {"negative", "id/-1", {}, std::nullopt, {}},
        {"dash at the end", "id/1-", {}, std::nullopt, {}},
        {"exponent", "id/1e9", {}, std::nullopt, {}},
        {"dots", "id/..", {}, std::nullopt, {}},
        {"spaces only", "id/ ", {}, std::nullopt, {}},
        {"other digits", "id/\u0661\u0662", {}, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        zelk->joins.clear();
        analyticsUtil->records.clear();
        launch("meet", c.data, c.params);
        if (c.join) {
            ASSERT_EQ(zelk->joins.size(), 1u) << c.name;
            EXPECT_EQ(zelk->joins[0], *c.join) << c.name;
        } else {
            EXPECT_TRUE(zelk->joins.empty()) << c.name;
        }
        EXPECT_EQ(analyticsUtil->records, c.timeZero) << c.name;
    }
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(zelk->skips, 0);
    // Every URL un-minimises the app.
    EXPECT_EQ(application->unminimized, static_cast<int>(cases.size()));
}

// A meeting ID that is no number stops at the door, and the warning names no value: the URL is the
// sender's.
TEST_F(URLLaunchManagerTest, AMeetingIDThatIsNoNumberIsRefusedWithAWarningThatNamesNoValue)
{
    for (const std::string given : {"abc", "-1", "1e9", ".."}) {
        foundation::ScopedLogCapture log;
        launch("meet", "id/" + given + "/sec-ret");
        launch("meeting",
               encode(R"({"meeting_id":")" + given + R"(","meeting_api":"https://corvana.example"})"));
        EXPECT_TRUE(zelk->joins.empty()) << given;
        int refusals = 0;
        for (const auto& message : log->messages()) {
            refusals += message.find("meeting ID is not a number") != std::string::npos;
            EXPECT_EQ(message.find(given), std::string::npos) << message;
            EXPECT_EQ(message.find("sec-ret"), std::string::npos) << message;
        }
        EXPECT_EQ(refusals, 2) << given;
        EXPECT_TRUE(log->contains(foundation::LogLevel::warning, "meeting ID is not a number")) << given;
    }
    EXPECT_TRUE(analyticsUtil->records.empty());
}

TEST_F(URLLaunchManagerTest, JoinedEventOnlyAfterSuccess)
{
    launch("meet", "id/1");
    ASSERT_EQ(zelk->successes.size(), 1u);
    EXPECT_TRUE(raised.empty());
    zelk->successes[0]();
    EXPECT_EQ(raised, std::vector<std::string>{"joined"});
}

TEST_F(URLLaunchManagerTest, EveryStateButIdleRefusesMeetingAndDashboardLaunches)
{
    const std::string payload = encode(R"({"meeting_id":"1","meeting_api":"https://corvana.example"})");
    for (auto state : {MeetingState::preparingJoin, MeetingState::joining, MeetingState::inMeeting,
                       MeetingState::leaving}) {
        core->state->setValue(state);
        raised.clear();
        launch("meet", "id/1");
        launch("meet", "personal");
        launch("meeting", payload);
        launch("dashboard", "signIn");
        launch("dashboard", "enterMeetingId", {{"source", "menulet"}});
        EXPECT_EQ(raised, std::vector<std::string>(5, "meetingAlreadyRunning"));
    }
    EXPECT_TRUE(zelk->joins.empty());
    EXPECT_TRUE(rooms->joins.empty());
    EXPECT_TRUE(analyticsUtil->records.empty());
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(application->activated, 0);
}

TEST_F(URLLaunchManagerTest, SecondURLWhileFirstJoinIsPreparedStartsNoSecondJoin)
{
    launch("meet", "id/1");
    // The join flow has taken the first request and is preparing it.
    core->state->setValue(MeetingState::preparingJoin);
    launch("meet", "id/2");
    ASSERT_EQ(zelk->joins.size(), 1u);
    EXPECT_EQ(zelk->joins[0].meetingID, "1");
    EXPECT_EQ(raised, std::vector<std::string>{"meetingAlreadyRunning"});
}

TEST_F(URLLaunchManagerTest, OtherActionsTable)
{
    struct Case {
        std::string action;
        std::string data;
        Params params;
        std::vector<std::string> raised;
        std::vector<std::string> analyticsEvents;
    };
    const std::vector<Case> cases = {
        {"dashboard",
         "enterMeetingId",
         {{"source", "menulet"}},
         {"focusMeetingId"},
         {"menuletJoinByMeetingIdClicked"}},
        {"dashboard", "enterMeetingId", {}, {"focusMeetingId"}, {}},
        {"dashboard", "signIn", {{"source", "menulet"}}, {"showSignIn"}, {}},
        {"dashboard", "other", {}, {}, {}},
        {"preferences", "anything", {}, {"showPreferences"}, {}},
        {"open", "", {{"source", "menulet"}}, {}, {}},
        {"Meeting", "x", {}, {}, {}},
        {"unknown", "", {}, {}, {}},
        {"end", "", {}, {}, {}},
        {"oauth", "other", {{"a", "b"}}, {}, {}},
    };
    for (const auto& c : cases) {
        raised.clear();
        analytics->events.clear();
        launch(c.action, c.data, c.params);
        EXPECT_EQ(raised, c.raised) << c.action << "/" << c.data;
        EXPECT_EQ(analytics->events, c.analyticsEvents) << c.action << "/" << c.data;
    }
    EXPECT_TRUE(zelk->joins.empty());
    EXPECT_EQ(core->leaves, 0);
    EXPECT_TRUE(google->calls.empty());
    EXPECT_TRUE(o365->calls.empty());
    EXPECT_TRUE(sso->calls.empty());
}

TEST_F(URLLaunchManagerTest, OauthHandsTheWholeQueryOn)
{
    const Params params = {{"access_token", "t"}, {"refresh_token", "r"}, {"state", "s"}};
    launch("oauth", "google", params);
    launch("oauth", "o365", params);
    launch("oauth", "sso", params);
    EXPECT_EQ(google->calls, std::vector<Params>{params});
    EXPECT_EQ(o365->calls, std::vector<Params>{params});
    EXPECT_EQ(sso->calls, std::vector<Params>{params});
}

TEST_F(URLLaunchManagerTest, CalendarExtensionDetection)
{
    launch("google_calendar_extension_detection", "",
           {{"browserHasGoogleCalendarExtension", "true"},
            {"browserSupportsGoogleCalendarExtension", "TRUE"},
            {"browserUserAgent", "Agent/1"}});
    launch("google_calendar_extension_detection", "", {});
    using Report = FakeCalendarAuthUIManager::Report;
    EXPECT_EQ(calendar->reports,
              (std::vector<Report>{{true, false, "Agent/1"}, {false, false, std::nullopt}}));
}

TEST_F(URLLaunchManagerTest, PersonalRoom)
{
    launch("meet", "personal", {{"source", "menulet"}});
    roomManager->roomID->setValue("777");
    launch("meet", "personal", {{"source", "menulet"}});
    launch("meet", "personal", {{"source", "Web"}});
    ASSERT_EQ(rooms->joins.size(), 3u);
    EXPECT_EQ(rooms->joins[0].first, ZelkJoinMode::useAudioPreference);
    EXPECT_EQ(rooms->joins[0].second, app::MeetingStartSources::menuletPersonalMeeting());
    EXPECT_EQ(rooms->joins[2].second, MeetingStartSource::protocolLaunch());
    // Without a known room ID the time-zero record is left out.
    EXPECT_EQ(analyticsUtil->records, (std::vector<std::pair<std::string, std::string>>{
                                          {"777", "menulet_personal_meeting"}, {"777", "web"}}));
    EXPECT_TRUE(raised.empty());
}

using apptest::FakeMeetingSession;

TEST_F(URLLaunchManagerTest, EndLeavesTheCurrentSessionOnly)
{
    core->state->setValue(MeetingState::inMeeting);
    launch("end", "");
    EXPECT_EQ(core->leaves, 0);
    core->session->setValue(std::make_shared<FakeMeetingSession>());
    launch("end", "");
    EXPECT_EQ(core->leaves, 1);
    EXPECT_TRUE(raised.empty());
}

TEST_F(URLLaunchManagerTest, MeetingPayloadTable)
{
    struct Case {
        std::string name;
        std::string json;
        bool joinedBefore;
        std::optional<ZelkJoinInformation> join;
        int skips;
    };
    const Cluster api = clusterOf("https://eu.corvana.example/api");
    const auto protocol = MeetingStartSource::protocolLaunch();
    const std::vector<Case> cases = {
        {"full",
         R"({"meeting_id":"42","role_passcode":"99","meeting_api":"https://eu.corvana.example/api","enterprise_id":7})",
         false, join("42", "99", std::nullopt, api, protocol, ZelkJoinMode::useAudioPreference, 7), 0},
        {"no passcode", R"({"meeting_id":"42","meeting_api":"https://eu.corvana.example/api"})", false,
         join("42", "", std::nullopt, api, protocol), 0},
        {"presentation",
         R"({"meeting_id":"1","meeting_api":"https://eu.corvana.example/api","join_mode":"join_presentation"})",
         false, join("1", "", std::nullopt, api, protocol, ZelkJoinMode::screenShareOnly), 1},
        {"room system, never joined",
         R"({"meeting_id":"1","meeting_api":"https://eu.corvana.example/api","join_mode":"join_roomsystem"})",
         false, join("1", "", std::nullopt, api, protocol), 0},
        {"room system, joined",
         R"({"meeting_id":"1","meeting_api":"https://eu.corvana.example/api","join_mode":"join_roomsystem"})",
         true, join("1", "", std::nullopt, api, protocol, ZelkJoinMode::roomSystem), 1},
        {"phone, joined",
         R"({"meeting_id":"1","meeting_api":"https://eu.corvana.example/api","join_mode":"join_computer_phone"})",
         true, join("1", "", std::nullopt, api, protocol, ZelkJoinMode::phone), 1},
        {"unknown mode",
         R"({"meeting_id":"1","meeting_api":"https://eu.corvana.example/api","join_mode":"x"})", true,
         join("1", "", std::nullopt, api, protocol), 0},
        {"enterprise as string",
         R"({"meeting_id":"1","meeting_api":"https://eu.corvana.example/api","enterprise_id":"7"})", false,
         join("1", "", std::nullopt, api, protocol), 0},
        {"passcode of another type",
         R"({"meeting_id":"1","role_passcode":5,"meeting_api":"https://eu.corvana.example/api"})", false,
         join("1", "", std::nullopt, api, protocol), 0},
        {"no meeting id", R"({"meeting_api":"https://eu.corvana.example/api"})", false, std::nullopt, 0},
        {"grouped meeting id", R"({"meeting_id":"12-34 5","meeting_api":"https://eu.corvana.example/api"})",
         false, join("12345", "", std::nullopt, api, protocol), 0},
        {"meeting id not digits", R"({"meeting_id":"1e9","meeting_api":"https://eu.corvana.example/api"})",
         false, std::nullopt, 0},
        {"meeting id a path", R"({"meeting_id":"../1","meeting_api":"https://eu.corvana.example/api"})",
         false, std::nullopt, 0},
        {"escaped api host", R"({"meeting_id":"1","meeting_api":"https://evil.example%2f.corvana.example"})",
         false, std::nullopt, 0},
        {"meeting id a number", R"({"meeting_id":1,"meeting_api":"https://eu.corvana.example/api"})", false,
         std::nullopt, 0},
        {"no meeting api", R"({"meeting_id":"1"})", false, std::nullopt, 0},
        {"api not allowed", R"({"meeting_id":"1","meeting_api":"https://evil.test"})", false, std::nullopt,
         0},
        {"api without host", R"({"meeting_id":"1","meeting_api":"corvana.example"})", false, std::nullopt, 0},
        {"not an object", R"(["meeting_id"])", false, std::nullopt, 0},
        {"not JSON", "meeting", false, std::nullopt, 0},
        {"deep nesting", std::string(2000, '['), false, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        zelk->joins.clear();
        zelk->skips = 0;
        firstTime->joinedBefore->setValue(c.joinedBefore);
        launch("meeting", encode(c.json));
        if (c.join) {
            ASSERT_EQ(zelk->joins.size(), 1u) << c.name;
            EXPECT_EQ(zelk->joins[0], *c.join) << c.name;
        } else {
            EXPECT_TRUE(zelk->joins.empty()) << c.name;
        }
        EXPECT_EQ(zelk->skips, c.skips) << c.name;
    }
    EXPECT_TRUE(raised.empty());
}

TEST_F(URLLaunchManagerTest, MeetingPayloadAnalyticsAndActivation)
{
    launch("meeting",
           encode(R"({"meeting_id":"42","meeting_api":"https://corvana.example","source":"Calendar",)"
                  R"("mixpanel_connection_id":"c-1"})"));
    launch("meeting", encode(R"({"meeting_id":"43","meeting_api":"https://corvana.example"})"));
    EXPECT_EQ(application->activated, 2);
    EXPECT_EQ(analyticsUtil->records,
              (std::vector<std::pair<std::string, std::string>>{{"42", "calendar"}, {"43", "browser"}}));
    const std::vector<basecore::AnalyticsProperty> expected = {
        basecore::AnalyticsProperty("connection_id", "c-1")};
    EXPECT_EQ(analytics->superProperties, expected);
}

TEST_F(URLLaunchManagerTest, PayloadDuringMeetingRaisesOnlyWhenItsHostIsAllowed)
{
    core->state->setValue(MeetingState::inMeeting);
    launch("meeting", encode(R"({"meeting_id":"1","meeting_api":"https://evil.test"})"));
    EXPECT_TRUE(raised.empty());
    launch("meeting", encode(R"({"meeting_id":"1","meeting_api":"https://corvana.example"})"));
    EXPECT_EQ(raised, std::vector<std::string>{"meetingAlreadyRunning"});
}

} // namespace
