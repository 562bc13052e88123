/*
 * Checks how a world is read from JSON text or a file, how the service behaves on it, and the
 * password hashes its accounts carry. The tests hand small JSON documents to WorldLoader and look
 * either at the resulting world or at the error text, which has to name the place of the mistake.
 * The refusal tables share one form: the input, a part of the error expected, and a name or the
 * input itself for the failure message. The last test works on process-wide state, an environment
 * variable and the shared service, and clears both at its end.
 */
#include "frameworks/simservice/WorldLoader.h"
#include "frameworks/simservice/PasswordHash.h"
#include "frameworks/simservice/SimService.h"

#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace simservice;

namespace {

// For inputs without times relative to now, since the present is fixed at WallTime{}. The source
// name "test" comes back as the start of each error, which the refusal table checks as "test: ".
WorldLoadResult load(const std::string& text)
{
    return WorldLoader::loadFromText(text, foundation::WallTime{}, "test");
}

} // namespace

// Pins facts of the default world file by meeting ID, so renumbering one of these meetings, or
// dropping its lock, passcode or survey, fails here.
TEST(WorldLoader, DefaultWorldLoadsWithEveryScreensMeetings)
{
    auto path = WorldLoader::defaultWorldPath();
    ASSERT_TRUE(path);
    auto result = WorldLoader::loadFromFile(*path, foundation::WallTime{});
    ASSERT_TRUE(result.ok()) << result.error;
    // A reference into result, which therefore has to stay alive for the rest of the test.
    const World& world = *result.world;
    ASSERT_EQ(world.clusters.size(), 2u);
    EXPECT_EQ(world.clusters[0].kind, ClusterKind::production);
    EXPECT_EQ(world.clusters[1].kind, ClusterKind::stage);

    auto service = SimService::create(world);
    // The ID is given with spaces here and without them further down: a lookup has to find the
    // same meeting in either form.
    ASSERT_TRUE(service->meeting("100 200 300"));
    EXPECT_TRUE(service->meeting("200300400")->locked);
    EXPECT_TRUE(service->meeting("300400500")->participantPasscode);
    EXPECT_EQ(service->meeting("400500600")->participants.size(), 25u);
    EXPECT_TRUE(service->meeting("100200300")->privateChat);
    EXPECT_FALSE(service->meeting("300400500")->privateChat);
    // Three different answers are told apart: a survey with nothing but default values, a survey
    // that asks for a score, and no survey at all. An absent survey would not equal
    // FeedbackSurvey{}, so this line also proves that there is one.
    EXPECT_EQ(service->surveyAfter("400500600"), FeedbackSurvey{});
    ASSERT_TRUE(service->surveyAfter("330330330"));
    EXPECT_TRUE(service->surveyAfter("330330330")->score);
    EXPECT_FALSE(service->surveyAfter("100200300"));
    // An account needs a well-formed hash unless it signs in through single sign-on, where a
    // missing hash is accepted.
    for (const auto& account : world.accounts)
        EXPECT_TRUE(account.singleSignOn || PasswordHash::isWellFormed(account.passwordHash))
            << account.userName;
}

// A refusal has to say what is wrong and where, so each case looks for a field path such as
// meetings[0].meetingID or for the telling words of the message.
TEST(WorldLoader, MalformedFilesAreRefusedWithTheirPlace)
{
    // A real, well-formed hash with a fixed salt and only 10 iterations, so that the account using
    // it gets past the hash check and is refused for its enterpriseID of 9, which no enterprise in
    // that document has.
    const std::string hash = PasswordHash::makeWithSalt("pw", "00ff", 10);
    struct Case {
        const char* name;
        std::string text;
        // Looked for anywhere in the message, so the wording around it may change without breaking
        // the case.
        const char* errorPart;
    };
    // Most of these documents have no clusters, yet expect the error of their own mistake. The
    // check for at least one cluster must therefore come after those on accounts and meetings, or
    // it would hide them. The two iteration cases differ in kind: 10000000 is a readable number
    // ten times over the limit of 1000000, while the longer one fits no 64-bit integer and has to
    // be refused rather than wrap to a small count.
    const Case cases[] = {
        {"not JSON", "{\"meetings\": [", "dataCorrupted"},
        {"top not an object", "[1, 2]", "typeMismatch"},
        {"wrong member type", R"({"meetings": [{"meetingID": 5, "title": "x"}]})", "meetings[0].meetingID"},
        {"array expected", R"({"accounts": {"id": 1}})", "accounts"},
        {"unknown action",
         R"({"meetings": [{"meetingID": "1", "title": "x", "participants": [{"name": "A", "script": [{"at": 1, "action": "dance"}]}]}]})",
         "unknown value \"dance\""},
        {"steps out of order",
         R"({"meetings": [{"meetingID": "1", "title": "x", "participants": [{"name": "A", "script": [{"at": 5, "action": "chat"}, {"at": 2, "action": "chat"}]}]}]})",
         "time order"},
        {"clear password",
         R"({"accounts": [{"id": 1, "userName": "u", "displayName": "U", "password": "secret"}]})",
         "clear passwords"},
        {"bad hash",
         R"({"accounts": [{"id": 1, "userName": "u", "displayName": "U", "passwordHash": "md5$abc"}]})",
         "salted hash"},
        {"duplicate meeting",
         R"({"meetings": [{"meetingID": "1", "title": "a"}, {"meetingID": "1", "title": "b"}]})",
         "duplicate meetingID"},
        {"unknown enterprise",
         R"({"accounts": [{"id": 1, "userName": "u", "displayName": "U", "passwordHash": ")" + hash +
             R"(", "enterpriseID": 9}]})",
         "unknown enterprise"},
        {"unknown join fault",
         R"({"meetings": [{"meetingID": "1", "title": "a", "joinFailure": "gremlins"}]})", "gremlins"},
        {"no cluster", R"({"meetings": [{"meetingID": "1", "title": "a"}]})", "at least one cluster"},
        {"empty clusters", R"({"clusters": []})", "at least one cluster"},
        {"too many iterations",
         R"({"accounts": [{"id": 1, "userName": "u", "displayName": "U", "passwordHash": "pbkdf2-sha256$10000000$00$)" +
             std::string(64, '0') + R"("}]})",
         "asks for 10000000 iterations; at most 1000000 are accepted"},
        {"iterations beyond any integer",
         R"({"accounts": [{"id": 1, "userName": "u", "displayName": "U", "passwordHash": "pbkdf2-sha256$99999999999999999999999$00$)" +
             std::string(64, '0') + R"("}]})",
         "at most 1000000 are accepted"},
        {"call quality out of range",
         R"({"meetings": [{"meetingID": "1", "title": "x", "participants": [{"name": "A", "script": [{"at": 1, "action": "callQuality", "value": 6}]}]}]})",
         "call quality from 1 to 5"},
        {"negative private answer delay",
         R"({"meetings": [{"meetingID": "1", "title": "x", "participants": [{"name": "A", "privateReply": {"delay": -1, "text": "hi"}}]}]})",
         "privateReply.delay"},
        {"private answer without text",
         R"({"meetings": [{"meetingID": "1", "title": "x", "participants": [{"name": "A", "privateReply": {"delay": 1}}]}]})",
         "privateReply.text"},
        {"negative entering time",
         R"({"meetings": [{"meetingID": "1", "title": "x", "enteringSeconds": -1}]})", "enteringSeconds"},
        {"unknown survey kind",
         R"({"meetings": [{"meetingID": "1", "title": "x", "survey": {"kind": "smileys"}}]})",
         "meetings[0].survey.kind: unknown value \"smileys\""},
        {"survey question not text",
         R"({"meetings": [{"meetingID": "1", "title": "x", "survey": {"kind": "score", "question": {"en": 1}}}]})",
         "survey.question"},
        {"cluster order",
         R"({"clusters": [{"kind": "stage", "name": "s", "webURL": "a", "serviceURL": "b"}, {"kind": "production", "name": "p", "webURL": "c", "serviceURL": "d"}]})",
         "production must come first"},
    };
    for (const auto& c : cases) {
        auto result = load(c.text);
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << c.name << ": " << result.error;
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // "starts with" check.
        EXPECT_EQ(result.error.rfind("test: ", 0), 0u) << c.name;
    }
}

// A participant's stream: its size and frame rate, each defaulted; generated participants share one.
TEST(WorldLoader, AParticipantsVideoHasItsSizeAndFrameRate)
{
    // Wraps the participants in an otherwise valid world, so that a refusal can only come from the
    // parts passed in. The default "null" asks for no generated participants.
    auto world = [](const std::string& participants, const std::string& generated = "null") {
        return load(R"({"clusters": [{"kind": "production", "name": "P", "webURL": "https://p.example",
                        "serviceURL": "https://api.p.example"}],
                        "meetings": [{"meetingID": "1", "title": "m", "participants": [)" +
                    participants + R"(], "generatedParticipants": )" + generated + "}]}");
    };
    // A leaves out the video, B gives all of it, and C gives only the frame rate and keeps the
    // default size: 320 by 180 at 5. The generated pair gives only a size and keeps the default
    // rate: 640 by 360 at 15.
    auto result =
        world(R"({"name": "A"}, {"name": "B", "video": {"width": 1280, "height": 720, "frameRate": 30}},
                          {"name": "C", "video": {"frameRate": 5}})",
              R"({"count": 2, "video": {"width": 640, "height": 360}})");
    ASSERT_TRUE(result.ok()) << result.error;
    const auto& people = result.world->meetings[0].participants;
    // Three listed participants and a count of 2 make five. The listed ones come first in their
    // own order, so the generated ones are at 3 and 4. It is an ASSERT because the lines below
    // index up to 4.
    ASSERT_EQ(people.size(), 5u);
    EXPECT_EQ(people[0].video, (VideoStreamFormat{320, 180, 15}));
    EXPECT_EQ(people[1].video, (VideoStreamFormat{1280, 720, 30}));
    EXPECT_EQ(people[2].video, (VideoStreamFormat{320, 180, 5}));
    EXPECT_EQ(people[3].video, (VideoStreamFormat{640, 360, 15}));
    EXPECT_EQ(people[4].video, people[3].video);

    // Values outside the range, a member of the wrong type, and a string where an object belongs.
    // The frame rate is tried on both sides, 0 and 120; the exact limits are not pinned here.
    const struct {
        const char* video;
        const char* errorPart;
    } bad[] = {
        {R"({"width": 8})", "video.width"},         {R"({"height": 5000})", "video.height"},
        {R"({"frameRate": 0})", "video.frameRate"}, {R"({"frameRate": 120})", "video.frameRate"},
        {R"({"width": "wide"})", "video.width"},    {R"("720p")", "video"},
    };
    for (const auto& c : bad) {
        auto refused = world(std::string(R"({"name": "A", "video": )") + c.video + "}");
        EXPECT_FALSE(refused.ok()) << c.video;
        EXPECT_NE(refused.error.find(c.errorPart), std::string::npos) << c.video << ": " << refused.error;
    }
}

// loadWorld may replace the world only after the new file was read and accepted in full. If it
// cleared the old world first, a bad file would leave the service without its meetings.
TEST(WorldLoader, AServiceKeepsItsWorldWhenANewFileIsMalformed)
{
    auto path = testsupport::temporaryHome() / "broken-world.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // loadWorld reads the file. The text stops in the middle of a value.
    std::ofstream(path) << "{ \"meetings\": [ { \"meetingID\": ";
    auto service = SimService::create();
    ASSERT_TRUE(service->loadWorld(*WorldLoader::defaultWorldPath()));
    // Taken from the service rather than written as a number, so meetings can be added to the
    // default world without touching this test.
    auto meetings = service->world().meetings.size();
    EXPECT_FALSE(service->loadWorld(path));
    // A file that does not exist is reported in the same way as a malformed one, by the return
    // value.
    EXPECT_FALSE(service->loadWorld(testsupport::temporaryHome() / "missing.json"));
    EXPECT_EQ(service->world().meetings.size(), meetings);
}

TEST(WorldLoader, ScheduledTimesAreRelativeToNowAndGuidsAreStable)
{
    // The present is passed in as second 1000, which makes the computed times exact. The account
    // uses single sign-on and so needs no password hash.
    auto result = WorldLoader::loadFromText(
        R"({"clusters": [{"kind": "production", "name": "p", "webURL": "https://p.example", "serviceURL": "https://api.p.example"}],
            "accounts": [{"id": 7, "userName": "sso", "displayName": "S", "singleSignOn": true}],
            "scheduledMeetings": [{"id": "s", "ownerAccountID": 7, "title": "T", "meetingID": "1", "startsInMinutes": 30, "durationMinutes": 15}],
            "meetings": [{"meetingID": "1", "title": "a", "participants": [{"name": "A"}, {"name": "B", "guid": "b-guid"}]}]})",
        std::chrono::seconds(1000), "t");
    ASSERT_TRUE(result.ok()) << result.error;
    // 30 minutes are 1800 seconds, so the start is at 2800. The end counts from the start, not
    // from now: 30 and 15 minutes are 2700 seconds, which gives 3700.
    EXPECT_EQ(result.world->scheduledMeetings[0].start, std::chrono::seconds(1000 + 1800));
    EXPECT_EQ(result.world->scheduledMeetings[0].end, std::chrono::seconds(1000 + 2700));
    // A participant without a guid gets a predictable one instead of a random one, so it is the
    // same at each load. A guid given in the file is kept as it is.
    EXPECT_EQ(result.world->meetings[0].participants[0].guid, "1-1");
    EXPECT_EQ(result.world->meetings[0].participants[1].guid, "b-guid");
}

TEST(WorldLoader, AnOpenEndedScheduledMeetingHasNoEndAndNoDuration)
{
    // Stops inside the scheduled meeting's object, after a comma. What is appended has to add at
    // least one member and then close the object, the list and the document.
    const std::string prefix =
        R"({"clusters": [{"kind": "production", "name": "p", "webURL": "https://p.example", "serviceURL": "https://api.p.example"}],
            "accounts": [{"id": 7, "userName": "u", "displayName": "U", "singleSignOn": true}],
            "scheduledMeetings": [{"id": "s", "ownerAccountID": 7, "title": "T", "meetingID": "1", "startsInMinutes": 30, )";
    auto open =
        WorldLoader::loadFromText(prefix + R"("openEnded": true}]})", std::chrono::seconds(1000), "t");
    ASSERT_TRUE(open.ok()) << open.error;
    EXPECT_EQ(open.world->scheduledMeetings[0].start, std::chrono::seconds(1000 + 1800));
    EXPECT_EQ(open.world->scheduledMeetings[0].end, std::nullopt);

    // An open end and a duration contradict each other. The loader refuses the pair, naming the
    // duration, instead of letting one of them win silently.
    auto both = WorldLoader::loadFromText(prefix + R"("openEnded": true, "durationMinutes": 15}]})",
                                          std::chrono::seconds(1000), "t");
    EXPECT_FALSE(both.ok());
    EXPECT_NE(both.error.find("scheduledMeetings[0].durationMinutes"), std::string::npos) << both.error;
}

// Inputs the world file's fuzz target (fuzz/WorldFileFuzzer.cpp) found, minimised: times beyond what
// the clocks hold were undefined behaviour (a float-to-integer overflow, then a signed one) and are now
// refused with their place, as other bad files are. The edges of the ranges still load.
TEST(WorldLoader, TimesOutOfRangeAreRefusedWithTheirPlace)
{
    // Ends after a comma, so each helper below adds one more top-level member and the closing
    // brace. Account 7 is there because the scheduled meetings and calendar events refer to it.
    const std::string world =
        R"({"clusters": [{"kind": "production", "name": "p", "webURL": "https://p.example", "serviceURL": "https://api.p.example"}],
            "accounts": [{"id": 7, "userName": "u", "displayName": "U", "singleSignOn": true}], )";
    auto scheduled = [&](const std::string& times) {
        return world +
               R"("scheduledMeetings": [{"id": "s", "ownerAccountID": 7, "title": "T", "meetingID": "1", )" +
               times + "}]}";
    };
    auto event = [&](const std::string& times) {
        return world +
               R"("calendarEvents": [{"id": "e", "accountID": 7, "provider": "google", "title": "T", )" +
               times + "}]}";
    };
    auto meeting = [&](const std::string& members) {
        return world + R"("meetings": [{"meetingID": "1", "title": "m", )" + members + "}]}";
    };
    // Goes through meeting, which adds the clusters, the account and the closing brackets.
    auto participant = [&](const std::string& members) {
        return meeting(R"("participants": [{"name": "A", )" + members + "}]");
    };
    constexpr foundation::WallTime kNow = std::chrono::seconds(1798632000); // 2026-12-30 12:00 UTC
    struct Case {
        const char* name;
        std::string text;
        const char* errorPart;
        // The default lets a case leave out its present; only the one at the end of the clock's
        // range sets its own.
        foundation::WallTime now = kNow;
    };
    // Two checks are told apart. The offset itself must be within 100 years, which a billion
    // minutes, about 1900 years, is not. The sum with the present must also fit the clock:
    // 52704000 minutes pass the first check and fail only because that present is a day short of
    // the maximum. 1e999 fits no double, so the parser refuses it and no field is named. 1e300 is
    // a valid double, so only the loader's own limit stops it before it becomes an integer
    // duration.
    const Case refused[] = {
        {"start a billion minutes ahead", scheduled(R"("startsInMinutes": 1e9)"),
         "scheduledMeetings[0].startsInMinutes: must be within 100 years"},
        {"start a billion minutes back", scheduled(R"("startsInMinutes": -1e9)"),
         "scheduledMeetings[0].startsInMinutes: must be within 100 years"},
        {"start beyond any double (no JSON number)", scheduled(R"("startsInMinutes": 1e999)"),
         "dataCorrupted"},
        {"duration of a billion minutes", scheduled(R"("startsInMinutes": 0, "durationMinutes": 1e9)"),
         "scheduledMeetings[0].durationMinutes: must be within 100 years"},
        {"event a billion minutes ahead", event(R"("startsInMinutes": 1e9)"),
         "calendarEvents[0].startsInMinutes: must be within 100 years"},
        {"event lasting past the range", event(R"("startsInMinutes": 1, "durationMinutes": 5e15)"),
         "calendarEvents[0].durationMinutes: must be within 100 years"},
        {"a century from a present at the clock's end", scheduled(R"("startsInMinutes": 52704000)"),
         "scheduledMeetings[0].startsInMinutes: lies outside the clock's range",
         foundation::WallTime::max() - std::chrono::hours(24)},
        {"a script step in 1e300 seconds",
         participant(R"("script": [{"at": 1e300, "action": "chat", "text": "hi"}])"),
         "participants[0].script[0].at: must be at most a year"},
        {"joining in 1e300 seconds", participant(R"("joinAt": 1e300)"),
         "participants[0].joinAt: must be at most"},
        {"leaving in 1e300 seconds", participant(R"("leaveAt": 1e300)"),
         "participants[0].leaveAt: must be at most"},
        {"admitted in 1e300 seconds", participant(R"("admissionSeconds": 1e300)"),
         "admissionSeconds: must be at most"},
        {"answering privately in 1e300 seconds",
         participant(R"("privateReply": {"delay": 1e300, "text": "hi"})"),
         "privateReply.delay: must be at most"},
        {"entering for 1e300 seconds", meeting(R"("enteringSeconds": 1e300)"),
         "enteringSeconds: must be at most"},
        {"answering a join in 1e300 seconds", meeting(R"("joinAnswerSeconds": 1e300)"),
         "joinAnswerSeconds: must be at most"},
        {"dropping the connection in 1e300 seconds", meeting(R"("connectionDrop": {"at": 1e300})"),
         "connectionDrop.at: must be at most"},
        {"reconnecting in 1e300 seconds", meeting(R"("connectionDrop": {"at": 1, "reconnectAfter": 1e300})"),
         "connectionDrop.reconnectAfter: must be at most"},
        {"a deadlock in 1e300 seconds", meeting(R"("audioThreadDeadlockAt": 1e300)"),
         "audioThreadDeadlockAt: must be at most"},
        {"a call ringing for 1e300 seconds",
         world + R"("phoneCalls": [{"number": "+15550100", "outcome": "answer", "ringSeconds": 1e300}]})",
         "phoneCalls[0].ringSeconds: must be at most"},
        {"a call hung up after 1e300 seconds",
         world + R"("phoneCalls": [{"number": "+15550100", "outcome": "answer", "hangUpAfter": 1e300}]})",
         "phoneCalls[0].hangUpAfter: must be at most"},
    };
    for (const auto& c : refused) {
        auto result = WorldLoader::loadFromText(c.text, c.now, "test");
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << c.name << ": " << result.error;
        EXPECT_EQ(result.error.rfind("test: ", 0), 0u) << c.name;
    }

    // The limits are inclusive and count years of 366 days: 52704000 minutes are 36600 days, or
    // 100 such years, and 31622400 seconds are 366 days. Start and duration are limited
    // separately, so a meeting may end two centuries ahead. The error part is not used for these.
    const Case loaded[] = {
        {"a century ahead, lasting a century",
         scheduled(R"("startsInMinutes": 52704000, "durationMinutes": 52704000)"), ""},
        {"a century back", event(R"("startsInMinutes": -52704000)"), ""},
        {"a script step a year in",
         participant(R"("script": [{"at": 31622400, "action": "chat", "text": "hi"}])"), ""},
    };
    for (const auto& c : loaded) {
        auto result = WorldLoader::loadFromText(c.text, c.now, "test");
        EXPECT_TRUE(result.ok()) << c.name << ": " << result.error;
    }
    // Checks the values too, not only that the file loads. The start is 1798632000 - 3162240000 =
    // -1363608000 seconds, before the epoch, so the arithmetic has to hold for negative times. The
    // end is 60 minutes later, 52703940 minutes before the present.
    auto far = WorldLoader::loadFromText(scheduled(R"("startsInMinutes": -52704000, "durationMinutes": 60)"),
                                         kNow, "test");
    ASSERT_TRUE(far.ok()) << far.error;
    EXPECT_EQ(far.world->scheduledMeetings[0].start, kNow - std::chrono::minutes(52704000));
    EXPECT_EQ(far.world->scheduledMeetings[0].end, kNow - std::chrono::minutes(52704000 - 60));
}

TEST(PasswordHash, VerifiesOnlyTheRightPasswordAndWellFormedHashes)
{
    auto stored = PasswordHash::make("correct horse", 1000);
    EXPECT_TRUE(PasswordHash::isWellFormed(stored));
    // The stored text must not contain the password in the clear.
    EXPECT_EQ(stored.find("correct horse"), std::string::npos);
    EXPECT_TRUE(PasswordHash::verify("correct horse", stored));
    // Differs from the right password only in the case of its last letter.
    EXPECT_FALSE(PasswordHash::verify("correct horsE", stored));
    EXPECT_FALSE(PasswordHash::verify("", stored));
    // Since equal passwords give different texts, a password can be checked only through verify,
    // which has to take the salt and the iteration count from the stored text.
    EXPECT_NE(PasswordHash::make("correct horse", 1000), stored); // a new salt each time
    // Among them are a count of zero, a salt that is not hexadecimal, another scheme, and a digest
    // too short for SHA-256. verify has to answer false to each of them.
    for (const char* malformed :
         {"", "pbkdf2-sha256$0$00$00", "pbkdf2-sha256$10$zz$", "sha1$10$00$00", "pbkdf2-sha256$10$00$abcd"})
        EXPECT_FALSE(PasswordHash::verify("x", malformed)) << malformed;
}

TEST(WorldLoader, TheEnvironmentChoosesTheWorldAndABrokenOneLeavesAnEmptyService)
{
    auto path = testsupport::temporaryHome() / "env-world.json";
    std::ofstream(path) << "{ not json";
    // The std::string gives setenv a terminated copy of the name, and it lives until the end of
    // the statement. The 1 replaces a value that is already set.
    setenv(std::string(WorldLoader::kWorldEnvironmentVariable).c_str(), path.c_str(), 1);
    EXPECT_EQ(WorldLoader::defaultWorldPath(), path);
    // Drops the service that an earlier test may have left, so that the next shared() builds one
    // from the variable just set.
    SimService::setShared(nullptr);
    auto service = SimService::shared();
    ASSERT_TRUE(service);
    // A broken file gives a service with an empty world, neither a null pointer nor a quiet return
    // to the default world; the lookup below would find its meeting there.
    EXPECT_TRUE(service->world().meetings.empty());
    EXPECT_FALSE(service->meeting("100200300"));

    std::ofstream(path, std::ios::trunc)
        << R"({"clusters": [{"kind": "production", "name": "p", "webURL": "https://p.example", "serviceURL": "https://api.p.example"}],
              "meetings": [{"meetingID": "42", "title": "From the environment"}]})";
    // The service built from the broken file keeps its empty world, so it has to be dropped before
    // the rewritten file is read.
    SimService::setShared(nullptr);
    EXPECT_EQ(SimService::shared()->meeting("42")->title, "From the environment");
    // Unset before the service is dropped and built again, or shared() would read the file in the
    // temporary home once more.
    unsetenv(std::string(WorldLoader::kWorldEnvironmentVariable).c_str());
    SimService::setShared(nullptr);
    EXPECT_TRUE(SimService::shared()->meeting("100200300")); // the default world again
    // Leaves no shared service behind, so a later test starts from its own environment.
    SimService::setShared(nullptr);
}
