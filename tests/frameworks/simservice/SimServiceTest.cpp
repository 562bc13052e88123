/*
 * Exercises the simulated meeting service against the default world: sign-in, queries, joins,
 * scripted meetings, drawn pictures and survey records. Each service or session case builds its
 * own service, so a revoked token or a network cut in one case does not reach the next. Joins are
 * answered and meeting scripts are played through the TestClock, so nothing waits for real time
 * and a test sees events only once it has run or advanced that clock. The picture cases need
 * neither clock nor service. Accounts, meeting IDs, passcodes and script times come from the
 * default world, so an edit to that world can change what these tests must expect.
 */
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/ParticipantPicture.h"
#include "frameworks/simservice/SimMeetingSession.h"
#include "frameworks/simservice/WorldLoader.h"

#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace simservice;

namespace {

// Loads with a fixed, value-initialised wall time instead of the current one, so that the world's
// times do not depend on when the test runs. The world is moved into the service, which leaves
// each caller with a service of its own to alter.
std::shared_ptr<SimService> defaultService()
{
    auto result = WorldLoader::loadFromFile(*WorldLoader::defaultWorldPath(), foundation::WallTime{});
    EXPECT_TRUE(result.ok()) << result.error;
    return SimService::create(std::move(*result.world));
}

// Turns the callback join into a plain call by driving the clock. Running until idle must not yet
// give an answer, which proves that the reply is held back; advancing past the service's delay
// must then give it. This needs an answer delay above zero and a meeting without a longer answer
// time of its own. If no answer comes, the check fails and the caller still receives a refusal,
// unexpected, to look at.
JoinResult joinNow(foundation::TestClock& clock, SimService& service, JoinRequest request)
{
    std::optional<JoinResult> answer;
    service.join(std::move(request), [&](JoinResult result) { answer = std::move(result); });
    clock.runUntilIdle();
    EXPECT_FALSE(answer) << "answered before the answer delay";
    // The cast drops any fraction of a millisecond and the added one makes up for it: a delay of
    // 0.5 s advances the clock by 501 ms.
    clock.advance(std::chrono::milliseconds(static_cast<int>(service.answerDelay() * 1000) + 1));
    EXPECT_TRUE(answer);
    return answer ? std::move(*answer) : JoinResult(JoinRefusal::unexpected);
}

} // namespace

TEST(SimService, AuthenticatesByHashedPasswordAndSingleSignOn)
{
    auto service = defaultService();
    auto signedIn = service->authenticate("alice@corvana.example", "alice-demo-pass");
    ASSERT_TRUE(std::holds_alternative<SignedIn>(signedIn));
    auto token = std::get<SignedIn>(signedIn).token;
    EXPECT_EQ(service->accountForToken(token)->displayName, "Alice Andersen");

    EXPECT_EQ(std::get<AuthenticationFailure>(service->authenticate("alice@corvana.example", "wrong")),
              AuthenticationFailure::wrongPassword);
    EXPECT_EQ(std::get<AuthenticationFailure>(service->authenticate("nobody@corvana.example", "x")),
              AuthenticationFailure::unknownUser);
    // The answer is singleSignOnRequired and not wrongPassword, so for such an account the way of
    // signing in decides before the password does. The reverse holds below, where an account with
    // a password is turned away from single sign-on.
    EXPECT_EQ(std::get<AuthenticationFailure>(service->authenticate("bob@corvana.example", "")),
              AuthenticationFailure::singleSignOnRequired);
    EXPECT_EQ(
        std::get<AuthenticationFailure>(service->authenticate("carol@corvana.example", "carol-demo-pass")),
        AuthenticationFailure::accountLocked);
    EXPECT_TRUE(std::holds_alternative<SignedIn>(service->authenticateSingleSignOn("bob@corvana.example")));
    EXPECT_EQ(std::get<AuthenticationFailure>(service->authenticateSingleSignOn("alice@corvana.example")),
              AuthenticationFailure::notSingleSignOn);

    // A refresh replaces the token instead of extending it: the old one stops resolving to an
    // account at once, and only the new one may be used from then on.
    auto refreshed = service->refreshToken(token);
    ASSERT_TRUE(std::holds_alternative<SignedIn>(refreshed));
    EXPECT_FALSE(service->accountForToken(token));
    EXPECT_TRUE(service->accountForToken(std::get<SignedIn>(refreshed).token));

    // These are the credentials that signed in at the top of the test, so the network state
    // overrides an otherwise good sign-in.
    service->setNetworkAvailable(false);
    EXPECT_EQ(
        std::get<AuthenticationFailure>(service->authenticate("alice@corvana.example", "alice-demo-pass")),
        AuthenticationFailure::networkError);
}

TEST(SimService, InvalidatingSessionsRevokesTokensAndTellsObservers)
{
    auto service = defaultService();
    auto token = std::get<SignedIn>(service->authenticate("alice@corvana.example", "alice-demo-pass")).token;
    std::vector<std::int64_t> invalidated;
    service->addSessionInvalidationObserver([&](std::int64_t account) { invalidated.push_back(account); });
    service->invalidateSessions(1001);
    // Comparing the whole vector checks the account number and also that the observer was called
    // exactly once. The token issued before the call belongs to this same account, which is why it
    // no longer resolves below.
    EXPECT_EQ(invalidated, std::vector<std::int64_t>{1001});
    EXPECT_FALSE(service->accountForToken(token));
}

TEST(SimService, QueriesOfTheWorld)
{
    auto service = defaultService();
    EXPECT_EQ(service->clusterForHost("api.stage.corvana.example")->kind, ClusterKind::stage);
    EXPECT_FALSE(service->clusterForHost("elsewhere.example"));
    auto scheduled = service->scheduledMeetings(1001);
    // Asserted, not just expected, because the lines below index up to 3. The strict comparisons
    // then require ascending start times with no two alike.
    ASSERT_EQ(scheduled.size(), 4u);
    EXPECT_LT(scheduled[0].start, scheduled[1].start);
    EXPECT_LT(scheduled[1].start, scheduled[2].start);
    EXPECT_LT(scheduled[2].start, scheduled[3].start);
    EXPECT_TRUE(scheduled[0].end);
    EXPECT_FALSE(scheduled[3].end); // the open-ended office hours
    EXPECT_EQ(service->calendarEvents(1001, CalendarProvider::office365).size(), 1u);
    EXPECT_EQ(service->account(1001)->personalRoom->meetingID, "111222333");
    EXPECT_FALSE(service->meeting(""));
    EXPECT_FALSE(service->dialInNumbers().empty());
}

TEST(SimService, JoinRefusalsOfTheDefaultWorld)
{
    // Declared before the service and so destroyed after it, since locals go in reverse order.
    foundation::TestClock clock;
    auto service = defaultService();
    auto alice = std::get<SignedIn>(service->authenticate("alice@corvana.example", "alice-demo-pass")).token;
    auto dave = std::get<SignedIn>(service->authenticate("dave@disabled.example", "dave-demo-pass")).token;
    // One row of the join table. An empty refusal means that the join must succeed, and only then
    // is moderator compared; a row that leaves it out expects an ordinary participant.
    struct Case {
        JoinRequest request;
        std::optional<JoinRefusal> refusal;
        bool moderator = false;
    };
    // A request lists meeting ID, passcode, display name and sign-in token. Rows for the same
    // meeting show what tips the answer: 300400500 asks for a passcode when none is given, rejects
    // "1", admits "4321" as a participant and "9876" as a moderator. For 500600700 the token
    // decides: none asks for a login, Dave's is not authorized, and Alice's starts the meeting as
    // moderator. All rows share one service, so a refused or finished join must not affect a later
    // one.
    const Case cases[] = {
        {{"100200300", {}, "Me", {}}, {}},
        {{"100200300", "5555", "Me", {}}, {}, true},
        {{"999999999", {}, "Me", {}}, JoinRefusal::meetingNotFound},
        {{"200300400", {}, "Me", {}}, JoinRefusal::meetingLocked},
        {{"300400500", {}, "Me", {}}, JoinRefusal::passcodeRequired},
        {{"300400500", "1", "Me", {}}, JoinRefusal::invalidPasscode},
        {{"300400500", "4321", "Me", {}}, {}},
        {{"300400500", "9876", "Me", {}}, {}, true},
        {{"500600700", {}, "Me", {}}, JoinRefusal::loginRequiredToStart},
        {{"500600700", {}, "Me", dave}, JoinRefusal::notAuthorizedToStart},
        {{"500600700", {}, "Me", alice}, {}, true},
        {{"600700800", {}, "Me", {}}, JoinRefusal::tooManyParticipants},
        {{"700800900", {}, "Me", {}}, JoinRefusal::hostAccountDisabled},
        {{"800900100", {}, "Me", {}}, JoinRefusal::fraudLock},
        {{"111222333", {}, "Alice", alice}, {}, true},
    };
    for (const auto& c : cases) {
        auto result = joinNow(clock, *service, c.request);
        if (c.refusal) {
            // Checked before std::get, which throws when the variant holds the other alternative.
            // A failure here ends the whole test, so the rows after it are not tried; the meeting
            // ID in the message tells which row it was.
            ASSERT_TRUE(std::holds_alternative<JoinRefusal>(result)) << c.request.meetingID;
            EXPECT_EQ(std::get<JoinRefusal>(result), *c.refusal) << c.request.meetingID;
        } else {
            ASSERT_TRUE(std::holds_alternative<std::shared_ptr<SimMeetingSession>>(result))
                << c.request.meetingID;
            EXPECT_EQ(std::get<std::shared_ptr<SimMeetingSession>>(result)->isModerator(), c.moderator)
                << c.request.meetingID;
        }
    }
}

TEST(SimService, FaultsOnDemand)
{
    foundation::TestClock clock;
    auto service = defaultService();
    JoinRequest good{"100200300", {}, "Me", {}};
    // The fault is used up by a single join: the same request is refused first and admitted right
    // after. The network switch differs, as it stays in force until it is set back.
    service->failNextJoin(JoinRefusal::technicalDifficulties);
    EXPECT_EQ(std::get<JoinRefusal>(joinNow(clock, *service, good)), JoinRefusal::technicalDifficulties);
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<SimMeetingSession>>(joinNow(clock, *service, good)));
    service->setNetworkAvailable(false);
    EXPECT_EQ(std::get<JoinRefusal>(joinNow(clock, *service, good)), JoinRefusal::networkError);
    service->setNetworkAvailable(true);

    // The delay is in seconds and the clock moves in milliseconds: 9000 is still short of 10 s,
    // and another 1001 makes 10001, just past it.
    service->setAnswerDelay(10);
    bool answered = false;
    service->join(good, [&](JoinResult) { answered = true; });
    clock.advance(9000);
    EXPECT_FALSE(answered);
    clock.advance(1001);
    EXPECT_TRUE(answered);
}

TEST(SimService, ASlowMeetingAnswersItsJoinsLaterThanTheOthers)
{
    foundation::TestClock clock;
    auto result = WorldLoader::loadFromFile(*WorldLoader::defaultWorldPath(), foundation::WallTime{});
    ASSERT_TRUE(result.ok()) << result.error;
    // The meeting's own answer time is set while the world is still at hand, before it is moved
    // into the service.
    for (auto& meeting : result.world->meetings)
        if (meeting.meetingID == "100200300")
            meeting.joinAnswerSeconds = 2;
    auto service = SimService::create(std::move(*result.world));
    service->setAnswerDelay(1);
    bool slow = false;
    bool usual = false;
    service->join({"100200300", {}, "Me", {}}, [&](JoinResult) { slow = true; });
    service->join({"200300400", {}, "Me", {}}, [&](JoinResult) { usual = true; });
    // At 1.1 s the service's usual delay of 1 s is over, but the slow meeting's 2 s are not. The
    // next advance reaches 3.1 s, which is enough whether the two figures replace each other or
    // add up. The callbacks ignore the result, so a refusal counts as an answer too.
    clock.advance(1100);
    EXPECT_TRUE(usual);
    EXPECT_FALSE(slow);
    clock.advance(2000);
    EXPECT_TRUE(slow);
}

TEST(SimMeetingSession, PlaysTheScriptInOrderAndEndsOnlyForModerators)
{
    foundation::TestClock clock;
    auto service = defaultService();
    auto session =
        std::get<std::shared_ptr<SimMeetingSession>>(joinNow(clock, *service, {"100200300", {}, "Me", {}}));
    std::vector<MeetingEvent> events;
    // Set before start(), so that the events due at time 0 reach it.
    session->setEventHandler([&](const MeetingEvent& event) { events.push_back(event); });
    session->start();
    clock.runUntilIdle();
    ASSERT_EQ(events.size(), 1u); // only Erin is there at 0
    EXPECT_EQ(events[0].kind, MeetingEventKind::participantJoined);
    clock.advance(60'000);
    // The expected number is counted from the world's script, so added steps need no change here.
    // A step at exactly 60 counts, because the clock is advanced by the full 60,000 ms and plays
    // it.
    std::size_t steps = 0;
    for (const auto& participant : service->meeting("100200300")->participants)
        steps += std::count_if(participant.steps.begin(), participant.steps.end(),
                               [](const auto& step) { return step.at <= 60; }); // the sixty seconds played
    ASSERT_EQ(events.size(), steps);
    // Steps of several participants are merged into one stream ordered by time; two events may
    // share a time, hence the comparison that allows equality.
    for (std::size_t index = 1; index < events.size(); ++index)
        EXPECT_LE(events[index - 1].at, events[index].at);
    EXPECT_FALSE(session->participant(events.back().participantGUID) == nullptr);

    // This join gave no passcode and so is no moderator: the request is turned down and the
    // meeting goes on.
    EXPECT_FALSE(session->endForEveryone(0));
    EXPECT_FALSE(session->hasEnded());
}

TEST(SimMeetingSession, DroppedConnectionHoldsEventsUntilReconnected)
{
    foundation::TestClock clock;
    auto service = defaultService();
    auto session =
        std::get<std::shared_ptr<SimMeetingSession>>(joinNow(clock, *service, {"900100200", {}, "Me", {}}));
    std::vector<MeetingEventKind> kinds;
    session->setEventHandler([&](const MeetingEvent& event) { kinds.push_back(event.kind); });
    session->start();
    clock.advance(21'000);
    EXPECT_EQ(kinds.back(), MeetingEventKind::connectionLost);
    EXPECT_FALSE(session->isConnected());
    clock.advance(9'000); // the stop at 30 is due only after the reconnection at 25
    std::vector<MeetingEventKind> expected{
        MeetingEventKind::participantJoined, MeetingEventKind::startedSpeaking,
        MeetingEventKind::connectionLost, MeetingEventKind::connectionRestored,
        MeetingEventKind::stoppedSpeaking};
    EXPECT_EQ(kinds, expected);

    // Without a time to reconnect after, the drop is final: the session has ended as soon as the
    // call returns, with no advance of the clock.
    session->dropConnection(std::nullopt);
    EXPECT_TRUE(session->hasEnded());
}

TEST(ParticipantPicture, InitialsPatternAndMotion)
{
    // The initials are the upper-cased first letters of the first and last words, so "Anna Maria
    // Lopez" skips the middle one and gives "AL". Extra spaces are ignored, a single word gives
    // one letter, and a name without letters gives "?".
    EXPECT_EQ(initialsOf("erin ellis"), "EE");
    EXPECT_EQ(initialsOf("  Mia "), "M");
    EXPECT_EQ(initialsOf("Anna Maria Lopez"), "AL");
    EXPECT_EQ(initialsOf("123"), "?");
    auto first = makeParticipantFrame("Erin Ellis", "guid-1", 0, 64, 48);
    ASSERT_EQ(first.pixels.size(), 64u * 48 * 4);
    // The same name, GUID, time and size must give identical bytes. A second later the picture has
    // changed, and another GUID alone changes the corner pixel.
    EXPECT_EQ(first.pixels, makeParticipantFrame("Erin Ellis", "guid-1", 0, 64, 48).pixels);
    EXPECT_NE(first.pixels, makeParticipantFrame("Erin Ellis", "guid-1", 1, 64, 48).pixels);
    EXPECT_NE(first.pixel(0, 0), makeParticipantFrame("Erin Ellis", "guid-2", 0, 64, 48).pixel(0, 0));
    int white = 0;
    for (int y = 0; y < first.height; ++y) {
        for (int x = 0; x < first.width; ++x) {
            if (first.pixel(x, y) == 0xFFFFFFFFu) {
                ++white;
                EXPECT_TRUE(x >= 8 && x < 56 && y >= 8 && y < 40)
                    << x << "," << y; // the initials sit in the middle
            }
        }
    }
    // The loop above also passes when nothing white is drawn at all; this makes sure that the
    // initials are really there.
    EXPECT_GT(white, 20);
}

// Pictures and pages are painted a run of pixels at a time: every pixel of the picture is painted (opaque),
// nothing lands in the padding at the end of a row, and marks that reach past an edge are cut there.
TEST(ParticipantPicture, EveryPixelIsPaintedAndNothingOutsideTheRows)
{
    RemoteDesktopMarks corner;
    corner.pointerKnown = true;
    corner.clicks = 20;
    corner.recentKeyCodes = {12, 345, 6789};
    // The two sets of marks differ only in the pointer's place, so kinds 1 and 2 draw the same
    // page with the marks falling elsewhere.
    RemoteDesktopMarks farCorner = corner;
    farCorner.pointerX = farCorner.pointerY = 65535;
    const struct {
        int width, height;
    } sizes[] = {{1, 1}, {3, 2}, {16, 16}, {17, 9}, {64, 48}, {321, 180}, {160, 900}};
    // Differs from the opaque alpha of 255, so a pixel left out shows up as unpainted, while
    // padding that still holds this value counts as untouched.
    constexpr std::uint8_t kUntouched = 0xAB;
    constexpr int kPadding = 12;
    for (const auto& size : sizes) {
        for (int kind = 0; kind < 3; ++kind) {
            // At a width of 3 a row takes 3 * 4 + 12 = 24 bytes, of which the last 12 must stay as
            // they were.
            const int stride = size.width * 4 + kPadding;
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride) * size.height, kUntouched);
            if (kind == 0)
                drawParticipantPicture(pixels.data(), size.width, size.height, stride, PixelOrder::bgra,
                                       "Frank Foster", "guid-7", 1.7);
            else
                drawContentPage(pixels.data(), size.width, size.height, stride, PixelOrder::rgba,
                                "Henry Hughes", 12.5, kind == 1 ? corner : farCorner);
            int unpainted = 0, outside = 0;
            for (int y = 0; y < size.height; ++y) {
                const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * stride;
                // Alpha is the fourth byte in both bgra and rgba order, so one check serves all
                // three kinds. Each true comparison adds one.
                for (int x = 0; x < size.width; ++x)
                    unpainted += row[x * 4 + 3] != 255;
                outside += static_cast<int>(std::count_if(row + size.width * 4, row + stride,
                                                          [](std::uint8_t b) { return b != kUntouched; }));
            }
            EXPECT_EQ(unpainted, 0) << size.width << "x" << size.height << " kind " << kind;
            EXPECT_EQ(outside, 0) << size.width << "x" << size.height << " kind " << kind;
        }
    }
}

// Answers for surveyed meetings are kept, written to the tester's file, and any other is dropped.
TEST(SimService, RecordsSurveyAnswersAndWritesThemDown)
{
    auto service = defaultService();
    const auto folder = std::filesystem::temp_directory_path() /
                        ("feedback-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Neither folder is created here, so writing the answers has to make both.
    const auto file = folder / "nested" / "answers.json";
    service->keepFeedbackAnswersIn(file);
    service->recordFeedback({"100200300", 4, false, "", true}); // asks no survey
    service->recordFeedback({"999", 4, false, "", true});       // no such meeting
    EXPECT_TRUE(service->feedbackAnswers().empty());
    EXPECT_FALSE(std::filesystem::exists(file));

    // The ID is kept without its spaces, as checked below, and the quotes in the comment test the
    // escaping in the file. The next answer was not submitted and has a rating of 0, yet it is
    // kept as well.
    service->recordFeedback({"400 500 600", 2, false, "Choppy \"audio\"", true});
    service->recordFeedback({"330330330", 0, true, "", false});
    ASSERT_EQ(service->feedbackAnswers().size(), 2u);
    EXPECT_EQ(service->feedbackAnswers()[0].meetingID, "400500600");

    std::ifstream in(file);
    // With exceptions turned off, text that does not parse gives a discarded value, which the
    // array check then rejects.
    const auto written = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(written.is_array());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], (nlohmann::json{{"meetingID", "400500600"},
                                          {"rating", 2},
                                          {"kind", "stars"},
                                          {"comment", "Choppy \"audio\""},
                                          {"submitted", true}}));
    EXPECT_EQ(written[1]["kind"], "score");
    EXPECT_EQ(written[1]["rating"], 0);
    // Masked to the permission bits, the file must be readable and writable by its owner and
    // closed to everybody else.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::remove_all(folder);
}
