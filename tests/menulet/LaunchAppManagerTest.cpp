/*
 * Checks the join URL that LaunchAppManager builds by reading it back with the app's own URL
 * splitter, so the sender and the receiver are tested against each other. Title, ID, passcode,
 * cluster and source go into joinURL, receive takes the result apart, and the values must come
 * back as they went in. Further tests cover which cluster addresses are sent along, the encoded
 * path, and that a repeated launch opens its URL again.
 */
#include "menulet/LaunchAppManager.h"

#include "app/session/LaunchURL.h"
#include "platform/foundation/URL.h"
#include "tests/support/common/RecordingWorkspace.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using menulet::LaunchAppManager;

namespace {

// What Corvana's URL handling reads from a join URL: the launch split, then the ID and the passcode as
// the meeting launch takes them from the data ("id/<ID>/<passcode...>").
struct Received {
    std::string action;
    std::string meetingID;
    std::string passcode;
    std::map<std::string, std::string> params;
};

// Gives nothing when the URL does not split or its data does not start with "id/", so a caller
// must assert on the result before reading it.
std::optional<Received> receive(const foundation::URL& url)
{
    auto launch = app::LaunchURL::split(url.absoluteString());
    if (!launch || !launch->data.starts_with("id/"))
        return std::nullopt;
    Received received{launch->action, {}, {}, launch->params};
    // Skips the three characters of "id/". Only the first slash after them divides: "id/123/a/b"
    // gives the ID "123" and the passcode "a/b".
    const auto rest = launch->data.substr(3);
    const auto slash = rest.find('/');
    // Without a slash, find returns npos and substr takes the whole rest as the ID. The next line
    // has to test for npos before adding 1, since npos + 1 wraps to 0 and would repeat the ID as
    // the passcode.
    received.meetingID = rest.substr(0, slash);
    received.passcode = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    return received;
}

} // namespace

TEST(LaunchAppManagerTest, EveryValueArrivesInCorvanaUnchanged)
{
    struct Case {
        const char* what;
        std::string meetingID;
        std::optional<std::string> passcode;
        std::string title;
        std::optional<std::string> cluster;
    };
    const std::vector<Case> cases = {
        {"plain", "111222333", std::string("4242"), "Design review", std::nullopt},
        {"no passcode", "111222333", std::nullopt, "Stand-up", std::nullopt},
        {"empty passcode", "111222333", std::string(), "Stand-up", std::nullopt},
        {"slash and query characters in the passcode", "111222333", std::string("a/b?c#d e"), "T",
         std::nullopt},
        {"passcode of slashes", "111222333", std::string("//x/"), "T", std::nullopt},
        {"passcode with & and =", "111222333", std::string("k=v&w"), "T", std::nullopt},
        {"spaces in the ID", "111 222 333", std::string("pw"), "T", std::nullopt},
        {"title with everything", "111222333", std::string("p"), "Q&A = fun / \"notes\"? #1 Zoë 会議 🎉",
         std::nullopt},
        {"empty title", "111222333", std::string("p"), "", std::nullopt},
        {"cluster", "111222333", std::string("p"), "T", std::string("https://eu.corvana.example/a?b=c&d")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto url = LaunchAppManager::joinURL(c.title, c.meetingID, c.passcode, c.cluster, "google");
        EXPECT_EQ(url.scheme(), "qvxb");
        auto received = receive(url);
        ASSERT_TRUE(received) << url.absoluteString();
        EXPECT_EQ(received->action, "meet");
        EXPECT_EQ(received->meetingID, c.meetingID);
        // A missing passcode and an empty one look the same on arrival, so both are expected as an
        // empty string.
        EXPECT_EQ(received->passcode, c.passcode.value_or(""));
        EXPECT_EQ(received->params.at("source"), "menulet");
        EXPECT_EQ(received->params.at("meeting_source"), "google");
        // at() throws for an absent key, so an empty title must still be sent as a parameter.
        EXPECT_EQ(received->params.at("meeting_title"), c.title);
        EXPECT_EQ(received->params.count("cluster"), c.cluster ? 1u : 0u);
        if (c.cluster) {
            EXPECT_EQ(received->params.at("cluster"), *c.cluster);
        }
    }
}

// Corvana refuses a whole launch whose cluster is not one of the service's: such an address is left out,
// and the meeting joins on Corvana's own cluster, as the row of Corvana's list does.
TEST(LaunchAppManagerTest, OnlyAClusterOfTheServiceOnHttpsGoesAlong)
{
    const struct {
        std::string cluster;
        // Whether the cluster is expected in the URL. A subdomain counts only when a dot sets it
        // off: "eu.corvana.example" goes along, "evilcorvana.example" does not.
        bool sent;
    } cases[] = {
        {"https://corvana.example", true},
        {"https://eu.corvana.example/a?b=c&d", true},
        {"https://stage.corvana.example", true},
        {"https://meet.elsewhere.example/j/1", false},
        {"https://evilcorvana.example", false},
        {"http://eu.corvana.example", false},
        {"https://user@corvana.example", false},
        {"not a url at all", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cluster);
        auto received = receive(LaunchAppManager::joinURL("T", "123", std::string("9"), c.cluster, "google"));
        ASSERT_TRUE(received);
        EXPECT_EQ(received->meetingID, "123") << "the meeting is handed over all the same";
        EXPECT_EQ(received->params.count("cluster"), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(received->params.at("cluster"), c.cluster);
            EXPECT_TRUE(app::isAllowedMeetingApi(*foundation::URL::fromString(c.cluster)))
                << "Corvana takes the launch";
        }
    }
}

TEST(LaunchAppManagerTest, ThePathIsTheIDAndThePasscodeAndTheURLIsOpenedOnEveryCall)
{
    // The slash after the ID stays even when there is no passcode.
    EXPECT_EQ(
        LaunchAppManager::joinURL("T", "123", std::nullopt, std::nullopt, std::nullopt).percentEncodedPath(),
        "/id/123/");
    // The passcode's own slash is written as %2F, which keeps it apart from the slash that ends
    // the ID.
    EXPECT_EQ(LaunchAppManager::joinURL("T", "123", std::string("a/b"), std::nullopt, std::nullopt)
                  .percentEncodedPath(),
              "/id/123/a%2Fb");
    const auto noSource =
        receive(LaunchAppManager::joinURL("T", "123", std::nullopt, std::nullopt, std::nullopt));
    ASSERT_TRUE(noSource);
    EXPECT_EQ(noSource->params.count("meeting_source"), 0u);

    auto workspace = std::make_shared<testsupport::RecordingWorkspace>();
    workspace->opensOwnURLs = true;
    LaunchAppManager manager(std::make_shared<menulet::ProtocolUrlLauncher>(workspace));
    manager.launchToMeetingById("T", "123", std::string("9"), std::nullopt, std::string("recent"));
    manager.launchToMeetingById("T", "123", std::string("9"), std::nullopt, std::string("recent"));
    // Two equal launches must leave two entries, so a repeated launch is not dropped as a
    // duplicate.
    ASSERT_EQ(workspace->opened.size(), 2u);
    EXPECT_EQ(workspace->opened[0].absoluteString(), workspace->opened[1].absoluteString());
}
