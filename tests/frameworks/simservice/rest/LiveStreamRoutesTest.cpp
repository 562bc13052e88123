// The live stream on the simulated service: the start page starts a meeting's stream for a visit with a
// valid meeting token, the gateway stops it, and the meeting's sessions hear of both.

#include "frameworks/simservice/SimMeetingSession.h"
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/rest/IdentityProviderPage.h"
#include "frameworks/simservice/rest/SimRESTService.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/URLSession.h"

#include <gtest/gtest.h>

using namespace simservice;

namespace {

// Two meetings that differ in whether they allow a live stream, so a refusal for the meeting can
// be told from a refusal for the token. The URLs sent in the gateway test begin with the cluster's
// gateway address and have to change together with it.
World streamingWorld()
{
    World world;
    world.clusters.push_back({ClusterKind::production, "P", "https://sim.example", "https://api.sim.example",
                              "https://download.sim.example", "https://api.sim.example/v1/gateway"});
    Meeting live;
    live.meetingID = "111222333";
    live.liveStream = true;
    Meeting quiet;
    quiet.meetingID = "444555666";
    world.meetings = {live, quiet};
    return world;
}

// The target as a browser would ask for it, with the meeting in mid and its token in mat. Both go
// in without percent-encoding, so they must not contain characters special to a query.
std::string startPage(const std::string& mid, const std::string& token)
{
    return "/desktop/corvana-fblive/index.html?env=live&mid=" + mid + "&mat=" + token + "&uid=5&fbw=false";
}

// A status of 0 means that no HTTP response came.
struct Answer {
    int status = 0;
    std::string body;
};

// Makes an asynchronous request look like a plain call by running the test clock until the answer
// is in. The service has to be installed before, as the request goes through the shared
// URLSession.
Answer send(foundation::TestClock& clock, const std::string& method, const std::string& url,
            const std::string& token)
{
    foundation::URLRequest request(*foundation::URL::fromString(url));
    request.setHTTPMethod(method);
    request.setValue("Bearer " + token, "Authorization");
    Answer answer;
    bool done = false;
    // The callback writes to answer and done in this call's frame, so the function has to wait for
    // it before returning.
    foundation::URLSession::shared()
        ->dataTask(request,
                   [&](std::optional<foundation::Data> data,
                       std::shared_ptr<const foundation::URLResponse> response,
                       std::optional<foundation::URLError>) {
                       // Set whatever the outcome, so a failed request ends the wait too and shows
                       // as status 0.
                       done = true;
                       if (data)
                           answer.body = foundation::stringFromData(*data);
                       if (response && response->httpResponse())
                           answer.status = response->httpResponse()->statusCode();
                   })
        ->resume();
    clock.runUntil([&done] { return done; });
    return answer;
}

TEST(LiveStreamRoutesTest, TheStartPageStartsTheMeetingsStreamOnlyForItsOwnValidToken)
{
    auto service = SimService::create(streamingWorld());
    auto rest = SimRESTService::create(service);
    // Issued for the ID with spaces but used below for 111222333, so both forms have to name the
    // same meeting.
    const auto token = service->issueMeetingToken("111 222 333");
    const auto otherToken = service->issueMeetingToken("444555666");
    struct Case {
        const char* what;
        std::string target;
        int status;
    };
    // The statuses tell the reasons apart: 400 for a missing token, 401 for one that is unknown or
    // belongs to another meeting, 409 for a right token on a meeting without live streams, and 404
    // for another page. otherToken appears twice: it fails for 111222333 but passes the token
    // check for its own meeting.
    const Case refused[] = {
        {"no token", "/desktop/corvana-fblive/index.html?env=live&mid=111222333&uid=5", 400},
        {"an unknown token", startPage("111222333", "meeting-forged"), 401},
        {"another meeting's token", startPage("111222333", otherToken), 401},
        {"a meeting without live streams", startPage("444555666", otherToken), 409},
        {"another page", "/desktop/other.html?mid=111222333&mat=" + token, 404},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rest->liveStreamStartPage(c.target).status, c.status);
        // Checked after each refusal and before the first valid visit, since a refused visit must
        // not start the stream on its way.
        EXPECT_FALSE(service->liveStream("111222333"));
    }
    EXPECT_EQ(rest->liveStreamStartPage(startPage("111222333", token)).status, 200);
    const auto stream = service->liveStream("111222333");
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->consumer, "FBLive");
    EXPECT_EQ(rest->liveStreamStartPage(startPage("111222333", token)).status, 200) << "a second visit";
    // Loading the page again has to be harmless: it answers 200 but does not replace the stream,
    // whose ID a client may already hold.
    EXPECT_EQ(service->liveStream("111222333"), stream) << "keeps the running stream";
    EXPECT_EQ(rest->identityProviderPageForBrowser(startPage("111222333", token)).status, 200)
        << "the loopback page answers the start page too";
}

TEST(LiveStreamRoutesTest, TheGatewayStopsTheRunningStreamAndRefusesAnUnknownOne)
{
    foundation::TestClock clock;
    auto service = SimService::create(streamingWorld());
    auto rest = SimRESTService::create(service);
    // From here to uninstall the service answers the requests that send makes.
    rest->install();
    const auto token = service->issueMeetingToken("111222333");
    auto streamID = service->startLiveStream("111222333", "FBLive");
    ASSERT_TRUE(streamID);

    // The meeting token only buys a gateway token here; the stop requests below need the latter.
    auto granted = send(clock, "POST", "https://api.sim.example/v1/gateway/meetings/111222333/token", token);
    // An ASSERT, because the next line reads the token out of the body without checking the JSON.
    ASSERT_EQ(granted.status, 200) << granted.body;
    const auto gatewayToken = (*foundation::parseJson(granted.body))["gatewayToken"].get<std::string>();
    EXPECT_EQ(
        send(clock, "POST", "https://api.sim.example/v1/gateway/meetings/111222333/token", "meeting-forged")
            .status,
        401);

    const std::string streams = "https://api.sim.example/v1/gateway/meetings/111222333/streams/";
    // Sent with the right token, so the 404 is about the stream. The running one must go on, or
    // the later 204 could not come.
    EXPECT_EQ(send(clock, "DELETE", streams + "stream-unknown", gatewayToken).status, 404);
    EXPECT_TRUE(service->liveStream("111222333")) << "an unknown stream's stop changes nothing";
    EXPECT_EQ(send(clock, "DELETE", streams + *streamID, token).status, 401)
        << "a meeting token is no gateway token";
    EXPECT_EQ(send(clock, "DELETE", streams + *streamID, gatewayToken).status, 204);
    EXPECT_FALSE(service->liveStream("111222333"));
    // A repeated stop is not answered as a success: once the stream has ended, its ID is as
    // unknown as a made-up one.
    EXPECT_EQ(send(clock, "DELETE", streams + *streamID, gatewayToken).status, 404) << "stopped already";
    rest->uninstall();
}

TEST(LiveStreamRoutesTest, TheMeetingsSessionsHearOfTheStreamAndAJoinGetsAToken)
{
    foundation::TestClock clock;
    auto service = SimService::create(streamingWorld());
    std::shared_ptr<SimMeetingSession> session;
    // The result holds either a session or something else. Only a session is kept, so a failed
    // join leaves the pointer null and the ASSERT below reports it.
    service->join({"111222333", std::nullopt, "Tess", std::nullopt}, [&](JoinResult result) {
        if (auto* joined = std::get_if<std::shared_ptr<SimMeetingSession>>(&result))
            session = *joined;
    });
    // Moves the clock on and runs what is due, so that a join answered later than the call is in
    // before the check.
    clock.advance(1000);
    clock.runUntilIdle();
    ASSERT_TRUE(session);
    EXPECT_EQ(service->meetingForToken(session->meetingToken()), std::optional<std::string>("111222333"));
    std::vector<MeetingEvent> events;
    // Set before start, so that events which start itself brings are not missed.
    session->setEventHandler([&](const MeetingEvent& event) { events.push_back(event); });
    session->start();
    auto id = service->startLiveStream("111222333", "FBLive");
    ASSERT_TRUE(id);
    EXPECT_FALSE(service->startLiveStream("111222333", "FBLive")) << "one stream at a time";
    ASSERT_TRUE(service->stopLiveStream("111222333", *id));
    // A session may report other things as well, so only the two stream kinds are kept, in the
    // order they came. The clock is not run after the start and the stop, so both events have to
    // arrive within those calls.
    std::vector<MeetingEvent> streamEvents;
    for (const auto& event : events)
        if (event.kind == MeetingEventKind::liveStreamStarted ||
            event.kind == MeetingEventKind::liveStreamStopped)
            streamEvents.push_back(event);
    // Exactly two also means that the refused second start announced nothing.
    ASSERT_EQ(streamEvents.size(), 2u);
    EXPECT_EQ(streamEvents[0].kind, MeetingEventKind::liveStreamStarted);
    // The event carries the stream's ID as its text, the same ID that stopping the stream takes.
    EXPECT_EQ(streamEvents[0].text, *id);
    EXPECT_EQ(streamEvents[0].consumer, "FBLive");
    EXPECT_EQ(streamEvents[1].kind, MeetingEventKind::liveStreamStopped);
    // The handler writes to events, which is declared after session and so destroyed before it;
    // the session leaves while events still exists.
    session->leave();
}

} // namespace
