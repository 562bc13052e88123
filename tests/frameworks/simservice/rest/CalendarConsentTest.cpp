// The simulated service answering a calendar consent page for the desktop's browser, and keeping the
// calendar grants it gave across a restart.

#include "frameworks/simservice/IssuedTokens.h"
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/rest/SimRESTService.h"
#include "platform/foundation/URLComponents.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/simservice/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

using namespace simservice;

namespace {

// Flattens a query for lookups by name. A URL without a query gives an empty map, an item without
// a value reads as empty, and of a repeated name the last value stays.
std::map<std::string, std::string> queryOf(const foundation::URL& url)
{
    std::map<std::string, std::string> query;
    // value_or returns the vector by value and the loop keeps that alive, so the temporary
    // URLComponents may be gone before the first pass.
    for (const auto& item :
         foundation::URLComponents(url).queryItems().value_or(std::vector<foundation::URLQueryItem>{}))
        query[item.name] = item.value.value_or("");
    return query;
}

struct ConsentCase {
    const char* name;
    std::string page;
    // The account signed in to the service in the browser; nullopt when nobody is.
    std::optional<std::int64_t> account;
    // "code", "refused", "nowhere" (an answer without a redirect) or "not ours" (no answer).
    std::string outcome;
    // Whether a report on the browser's calendar extension is expected beside the redirect. It is
    // not looked at for "not ours".
    bool extensionReport;
};

TEST(CalendarConsent, TheServicesOwnConsentPageAgreesAsTheSignedInAccountOrRefusesAsTheWorldSays)
{
    auto world = testsupport::accountsWorld();
    world.accounts[1].refusesCalendarConsent = true; // Bob
    // Set before the service is created from this world. It comes back in the extension report as
    // "true".
    world.desktopCalendar.browserSupportsCalendarExtension = true;
    auto rest = SimRESTService::create(SimService::create(world));
    // Ends at the redirect address, which each case appends.
    const std::string google =
        "https://api.corvana.example/v1/calendars/google/authorize?state=s1&redirect_uri=";
    // A refusal still redirects, with an error. The redirect has to be the one of the provider
    // asked: Google's page with the office365 address gets an answer that leads nowhere. The
    // scheme, the host and the path decide whether the page is the service's own at all. Of these
    // cases only the agreement for Google carries the extension report.
    const ConsentCase cases[] = {
        {"agrees", google + "qvxb://oauth/google", 11, "code", true},
        {"office365",
         "https://api.corvana.example/v1/calendars/office365/authorize?state=s1&redirect_uri=qvxb://oauth/"
         "o365",
         11, "code", false},
        {"refuses", google + "qvxb://oauth/google", 12, "refused", false},
        {"signedOut", google + "qvxb://oauth/google", std::nullopt, "refused", false},
        {"unknownAccount", google + "qvxb://oauth/google", 99, "refused", false},
        {"foreignRedirect", google + "https://evil.example/cb", 11, "nowhere", false},
        {"anotherVendorsRedirect", google + "qvxb://oauth/o365", 11, "nowhere", false},
        {"anotherHost",
         "https://evil.example/v1/calendars/google/authorize?state=s1&redirect_uri=qvxb://oauth/google", 11,
         "not ours", false},
        {"plainHTTP",
         "http://api.corvana.example/v1/calendars/google/authorize?state=s1&redirect_uri=qvxb://oauth/google",
         11, "not ours", false},
        {"anotherPage", "https://api.corvana.example/v1/calendars/google/token", 11, "not ours", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = rest->answerCalendarConsent(*foundation::URL::fromString(c.page), c.account);
        if (c.outcome == "not ours") {
            EXPECT_FALSE(answer);
            continue;
        }
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->extensionReport.has_value(), c.extensionReport);
        // The page is the service's own but the redirect is not acceptable, so neither a code nor
        // an error may be sent to it.
        if (c.outcome == "nowhere") {
            EXPECT_FALSE(answer->redirect);
            continue;
        }
        ASSERT_TRUE(answer->redirect);
        auto query = queryOf(*answer->redirect);
        // The state returns unchanged with an agreement and with a refusal, so the client can
        // match either to its request.
        EXPECT_EQ(query["state"], "s1");
        if (c.outcome == "code") {
            EXPECT_FALSE(query["code"].empty());
            // count is used because [] on the map would insert the name and make it look present.
            EXPECT_FALSE(query.count("error"));
        } else {
            EXPECT_EQ(query["error"], "access_denied");
            EXPECT_FALSE(query.count("code"));
        }
    }
    // Asks once more to look inside the report, a URL whose host names the message and whose query
    // carries the facts as text.
    auto agreed =
        rest->answerCalendarConsent(*foundation::URL::fromString(google + "qvxb://oauth/google"), 11);
    auto report = queryOf(*agreed->extensionReport);
    EXPECT_EQ(agreed->extensionReport->host(), "google_calendar_extension_detection");
    EXPECT_EQ(report["browserHasGoogleCalendarExtension"], "false");
    EXPECT_EQ(report["browserSupportsGoogleCalendarExtension"], "true");
    EXPECT_FALSE(report["browserUserAgent"].empty());
}

TEST(CalendarConsent, CalendarGrantsSurviveARestartHashedAndARevocationOrANewWorldEndsThem)
{
    const auto path = testsupport::temporaryHome() / "calendar-grants" / "issued-tokens.json";
    // Removes what an earlier run left. It also takes the folder away, so keeping the tokens has
    // to create it again.
    std::filesystem::remove_all(path.parent_path());
    // Declared outside the block, as the tokens in the clear have to outlive the object that
    // issued them.
    std::string access, refresh;
    {
        // Destroyed at the end of the block, so the next object can know the grants only from the
        // file.
        IssuedTokens tokens;
        tokens.keepIn(path);
        std::tie(access, refresh) = tokens.issueCalendarTokens({"google", 11});
        // A second account, whose grant has to survive the revocation of the first one's.
        tokens.issueCalendarTokens({"office365", 12});
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find(access), std::string::npos) << "only hashes are kept";
    EXPECT_EQ(text.str().find(refresh), std::string::npos);

    IssuedTokens restarted;
    restarted.keepIn(path);
    // Finding the grant again from the clear token also proves that the file was written and that
    // the hashes in it can be matched.
    EXPECT_EQ(restarted.calendarGrantOfAccessToken(access), (IssuedTokens::CalendarGrant{"google", 11}));
    EXPECT_EQ(restarted.takeCalendarRefreshGrant(refresh), (IssuedTokens::CalendarGrant{"google", 11}));
    EXPECT_FALSE(restarted.takeCalendarRefreshGrant(refresh)) << "a refresh token serves once";
    restarted.revokeCalendarGrants(11);
    EXPECT_FALSE(restarted.calendarGrantOfAccessToken(access));
    // The two left are the access and the refresh token of account 12; nothing of account 11 is
    // counted any more.
    EXPECT_EQ(restarted.calendarTokenCount(), 2u) << "the other account's grant stays";
    // Has to reach the file at once: restarted is still alive when the next object reads it, so a
    // write left to the destructor would come too late.
    restarted.clear(); // a new world
    IssuedTokens afterNewWorld;
    afterNewWorld.keepIn(path);
    EXPECT_EQ(afterNewWorld.calendarTokenCount(), 0u);
    std::filesystem::remove_all(path.parent_path());
}

} // namespace
