/*
 * Checks four small helpers: text width, the countdown to an interval, the choice of language, and
 * image download. The first three compare returned values with expected ones, the countdown
 * against a wall clock pinned by TestClock. The download tests register a handler for one https
 * host that answers requests itself, then run the test clock until the callbacks have arrived.
 * Each download writes into its own shared Outcome, which the assertions read afterwards.
 */
#include "app/services/CountdownToInterval.h"
#include "app/shell/ImageDownloader.h"
#include "app/shell/PreferredLanguage.h"
#include "app/shell/TextMeasurement.h"

#include "platform/foundation/LogSinks.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/URLProtocol.h"
#include "platform/foundation/URLSession.h"
#include "platform/kit/text/Font.h"

#include <gtest/gtest.h>

using app::CountdownToInterval;
using app::Language;
using foundation::Date;

TEST(WidthOfString, GrowsWithTheTextAndTheFont)
{
    const auto font = kit::Font::systemFont(13);
    EXPECT_EQ(app::widthOfString("", font), 0);
    const auto short_ = app::widthOfString("Allow", font);
    const auto long_ = app::widthOfString("Allow access to the camera", font);
    EXPECT_GT(short_, 0);
    EXPECT_GT(long_, short_);
    // Twice the point size should give about twice the width; the looser factor of 1.5 leaves room
    // for widths that don't scale exactly.
    EXPECT_GT(app::widthOfString("Allow", kit::Font::systemFont(26)), short_ * 1.5);
}

// Amounts are rounded down, except that anything under a minute counts as 1: 3599 s gives 59 min
// and 7140 s gives 1 hr. A running interval gives 0 without units; one that is over, or starts a
// full day or more away, gives neither value.
TEST(CountdownToInterval, CountsDownInMinutesOrHoursUpToADay)
{
    foundation::TestClock clock;
    constexpr double kNow = 1'800'000'000;
    // CountdownToInterval is given no current time, so the clock has to be set before the first
    // one is built.
    clock.setWallClock(foundation::toDuration(kNow));
    struct Case {
        const char* name;
        double startsIn; // seconds from now
        // Seconds from the start, not from now: -3600 with 3540 ends 60 s ago, and -3600 with 3600
        // ends exactly now, which already counts as over.
        double lasts;
        std::optional<int> amount;
        std::optional<std::string> units;
    };
    const std::vector<Case> cases{
        {"ended a minute ago", -3600, 3540, std::nullopt, std::nullopt},
        {"ends now", -3600, 3600, std::nullopt, std::nullopt},
        {"running", -300, 3600, 0, std::nullopt},
        {"starts now", 0, 3600, 0, std::nullopt},
        {"in 30 seconds", 30, 3600, 1, "min"},
        {"in 45 seconds", 45, 3600, 1, "min"},
        {"in 59:59", 3599, 3600, 59, "min"},
        {"in an hour", 3600, 3600, 1, "hr"},
        {"in 90 minutes", 5400, 3600, 1, "hr"},
        {"in 1:59", 7140, 3600, 1, "hr"},
        {"in 2 hours", 7200, 3600, 2, "hrs"},
        {"in 23:59", 86340, 3600, 23, "hrs"},
        {"in a day", 86400, 3600, std::nullopt, std::nullopt},
        {"in a week", 7 * 86400, 3600, std::nullopt, std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto start = Date::withTimeIntervalSince1970(kNow + testCase.startsIn);
        const CountdownToInterval countdown(start, start.addingTimeInterval(testCase.lasts));
        EXPECT_EQ(countdown.amount, testCase.amount);
        EXPECT_EQ(countdown.units, testCase.units);
    }
}

// Only the first entry decides, so {"fr", "ja"} is French. "de" matches but "de-DE" and "JA" do
// not, while "en-GB" is accepted as English. An empty list gives other.
TEST(PreferredLanguage, IsTheFirstPreferredLanguageComparedWhole)
{
    struct Case {
        std::vector<std::string> languages;
        Language expected;
    };
    const std::vector<Case> cases{
        {{}, Language::other},
        {{"ja", "en"}, Language::japanese},
        {{"fr", "ja"}, Language::french},
        {{"es"}, Language::spanish},
        {{"de"}, Language::german},
        {{"de-DE", "ja"}, Language::other},
        {{"JA"}, Language::other},
        {{"en"}, Language::english},
        {{"en-GB", "ja"}, Language::english},
        {{"pt-BR"}, Language::other},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.languages.empty() ? "(none)" : testCase.languages.front());
        EXPECT_EQ(app::languageOf(testCase.languages), testCase.expected);
    }
}

namespace {

// Members are destroyed in reverse order: the downloader goes first, then the handler
// registration, and the clock last.
class ImageDownloaderTest : public ::testing::Test {
protected:
    ImageDownloaderTest()
    {
        registration = foundation::URLProtocol::registerHandler(
            "https", "images.example",
            [](const std::shared_ptr<foundation::URLProtocolResponder>& responder) {
                const auto path = responder->request().url().path();
                // Three endings: a body with status 200, a transport failure that carries a
                // URLError, and for other paths a 404, which is a completed response without a
                // URLError.
                if (path == "/logo.png")
                    responder->respond(200, {}, foundation::Data{1, 2, 3});
                else if (path == "/broken")
                    responder->fail(foundation::URLError{foundation::URLError::Code::networkConnectionLost,
                                                         std::nullopt, "reset"});
                else
                    responder->respond(404);
            });
    }

    struct Outcome {
        // Counts rather than flags, so a handler called twice, or both handlers called, shows up.
        int successes = 0;
        int failures = 0;
        // Starts true and is only ever and-ed, so one call off the main thread leaves it false. It
        // also stays true if no handler ran, so check the counts too.
        bool onMainThread = true;
        std::optional<foundation::Data> data;
        std::optional<foundation::URLError> error;
    };

    // Both callbacks share ownership of the Outcome, so a late one still has somewhere to write.
    // For a valid URL the result is filled in later, and the caller must run the clock first.
    std::shared_ptr<Outcome> download(const std::string& url)
    {
        auto outcome = std::make_shared<Outcome>();
        downloader.downloadData(
            url,
            [outcome](std::optional<foundation::Data> data) {
                ++outcome->successes;
                outcome->onMainThread = outcome->onMainThread && foundation::isMainThread();
                outcome->data = std::move(data);
            },
            [outcome](std::optional<foundation::URLError> error) {
                ++outcome->failures;
                outcome->onMainThread = outcome->onMainThread && foundation::isMainThread();
                outcome->error = std::move(error);
            });
        return outcome;
    }

    foundation::TestClock clock;
    foundation::URLProtocol::Registration registration;
    app::ImageDownloader downloader{foundation::URLSession::shared()};
};

} // namespace

// The space makes the URL invalid, so the failure handler runs inside downloadData, with no error
// value. The clock is deliberately not run here.
TEST_F(ImageDownloaderTest, AnInvalidURLFailsBeforeTheCallReturns)
{
    foundation::ScopedLogCapture log;
    const auto outcome = download("https://images.example/a logo.png");
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(outcome->successes, 0);
    EXPECT_FALSE(outcome->error);
    EXPECT_EQ(log->count(foundation::LogLevel::info), 1u);
    EXPECT_TRUE(log->contains(foundation::LogLevel::info, "Invalid url https://images.example/a logo.png"));
}

TEST_F(ImageDownloaderTest, EachOutcomeCallsOneHandlerOnTheMainQueue)
{
    foundation::ScopedLogCapture log;
    const auto success = download("https://images.example/logo.png");
    const auto missing = download("https://images.example/missing.png");
    const auto broken = download("https://images.example/broken");
    // Waits for three calls of either kind, so a download that ends in the wrong handler still
    // finishes the wait and fails in the checks below.
    ASSERT_TRUE(clock.runUntil([&] {
        return success->successes + success->failures + missing->successes + missing->failures +
                   broken->successes + broken->failures ==
               3;
    }));

    EXPECT_EQ(success->successes, 1);
    EXPECT_EQ(success->data, (foundation::Data{1, 2, 3}));
    EXPECT_EQ(missing->failures, 1);
    EXPECT_FALSE(missing->error) << "an error status fails with no error";
    EXPECT_EQ(broken->failures, 1);
    // Stops the test here if there is no error, since the lines below dereference it.
    ASSERT_TRUE(broken->error);
    EXPECT_EQ(broken->error->code, foundation::URLError::Code::networkConnectionLost);
    EXPECT_TRUE(success->onMainThread && missing->onMainThread && broken->onMainThread);
    EXPECT_TRUE(log->contains(foundation::LogLevel::info, "Error downloading image: 404"));
    EXPECT_TRUE(log->contains(foundation::LogLevel::info,
                              "Error downloading image: " + broken->error->localizedDescription()));
    EXPECT_FALSE(log->contains(foundation::LogLevel::info, "URLError"))
        << "the description, not the debug text";
}
