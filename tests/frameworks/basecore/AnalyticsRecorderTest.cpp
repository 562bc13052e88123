#include "frameworks/basecore/AnalyticsRecorder.h"
#include "platform/foundation/LogSinks.h"
#include "platform/foundation/TestClock.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace basecore;

namespace {

std::filesystem::path freshFile(const std::string& name)
{
    auto file = testsupport::temporaryHome() / "analytics" / (name + ".jsonl");
    std::filesystem::remove(file);
    return file;
}

} // namespace

TEST(AnalyticsRecorderTest, DefaultFileIsUnderTheStateFolder)
{
    auto file = AnalyticsRecorder::defaultFile("CorvanaHelper");
    EXPECT_EQ(file, testsupport::temporaryHome() / ".local/state/corvana/analytics/CorvanaHelper.jsonl");
}

TEST(AnalyticsRecorderTest, EventsCarrySuperPropertiesAndTheirOwnInOrderOfRecording)
{
    auto file = freshFile("events");
    AnalyticsRecorder analytics(file);
    analytics.registerSuperProperties(
        {AnalyticsProperty("signed_in", false), AnalyticsProperty("user_id", "*")});
    analytics.identify("42");
    analytics.registerSuperProperties(
        {AnalyticsProperty("signed_in", true), AnalyticsProperty("user_id", "42")});
    analytics.registerSuperPropertiesOnce(
        {AnalyticsProperty("signed_in", false), AnalyticsProperty("client_type", "linux")});
    analytics.setUserProperties({AnalyticsProperty("user_id", "42")});
    analytics.track(NamedAnalyticsEvent("userSignedIn"));
    analytics.track({AnalyticsProperty("scale_video_to_fit_view_on", true)});
    analytics.track(
        NamedAnalyticsEvent("gdprLinkSelected"),
        {AnalyticsProperty("gdpr_link_type", "privacy_policy"), AnalyticsProperty("user_id", "own")});

    EXPECT_TRUE(analytics.hasSuperProperty(AnalyticsProperty("client_type", "ignored")));
    EXPECT_FALSE(analytics.hasSuperProperty(AnalyticsProperty("connection_id", "")));

    auto records = AnalyticsRecorder::readRecords(file);
    ASSERT_EQ(records.size(), 8u);
    std::vector<std::string> kinds;
    for (const auto& record : records) {
        kinds.push_back(record["kind"]);
        EXPECT_TRUE(record["time"].is_number());
    }
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"superProperties", "identify", "superProperties", "superProperties",
                                        "userProperties", "event", "properties", "event"}));
    EXPECT_EQ(records[3]["properties"],
              nlohmann::json({{"signed_in", true}, {"user_id", "42"}, {"client_type", "linux"}}));
    EXPECT_EQ(records[5]["event"], "userSignedIn");
    EXPECT_EQ(records[5]["userID"], "42");
    EXPECT_EQ(records[5]["properties"]["signed_in"], true);
    EXPECT_FALSE(records[5].contains("duration"));
    EXPECT_EQ(records[6]["properties"], nlohmann::json({{"scale_video_to_fit_view_on", true}}));
    EXPECT_EQ(records[7]["properties"]["gdpr_link_type"], "privacy_policy");
    EXPECT_EQ(records[7]["properties"]["user_id"], "own"); // the event's own property wins
}

TEST(AnalyticsRecorderTest, TimedEventsCarryTheirDurationOnTheClock)
{
    foundation::TestClock clock;
    auto file = freshFile("timed");
    AnalyticsRecorder analytics(file);
    analytics.startTimedEvent(NamedAnalyticsEvent("meetingTimeZero"));
    clock.advance(1500);
    analytics.track(NamedAnalyticsEvent("meetingTimeZero"));
    analytics.track(NamedAnalyticsEvent("meetingTimeZero")); // the clock was used up
    auto records = AnalyticsRecorder::readRecords(file);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["kind"], "timedEventStarted");
    EXPECT_DOUBLE_EQ(records[1]["duration"].get<double>(), 1.5);
    EXPECT_FALSE(records[2].contains("duration"));
}

TEST(AnalyticsRecorderTest, AnUnwritableFileIsLoggedOnceAndLaterLinesGoOnWhenItWorksAgain)
{
    auto folder = testsupport::temporaryHome() / "analytics-blocked";
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "a file where the folder should be";
    AnalyticsRecorder analytics(folder / "events.jsonl");
    foundation::ScopedLogCapture log;
    analytics.track(NamedAnalyticsEvent("one"));
    analytics.track(NamedAnalyticsEvent("two"));
    EXPECT_EQ(log->count(foundation::LogLevel::error), 1u);
    std::filesystem::remove(folder);
    analytics.track(NamedAnalyticsEvent("three"));
    auto records = AnalyticsRecorder::readRecords(folder / "events.jsonl");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["event"], "three");
}
