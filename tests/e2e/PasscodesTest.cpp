// Meeting passcodes, passwords and tokens are secrets: they live in the keyring, never in a file of
// Corvana's. A guest joins a meeting with its passcode, leaves and quits: no file under the
// configuration, data, state or cache folders holds the passcode, and the next run joins the meeting
// again without anything typed. A list of recent meetings saved with passcodes in it by an earlier run
// loses them at the next start and keeps its meetings. A signed-in user's password and token stay out
// of those files as well, and so do the passcodes of the meetings on the user's schedule.

#include "tests/e2e/CorvanaTest.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <regex>

namespace e2e {
namespace {

using namespace std::chrono_literals;

class Passcodes : public CorvanaTest {
protected:
    static constexpr const char* kTyped = "4321";         // the passcode of 300400500 in the test's world
    static constexpr const char* kSavedEarlier = "97531"; // in the list an earlier run left

    std::filesystem::path recentMeetings() const
    {
        return _desktop->home() / ".local" / "share" / "corvana" / "meetings" / "recent-meetings.json";
    }

    void prepareHome() override
    {
        // A returning user who chose computer audio for every meeting: no audio question.
        writeSettings(R"({"AudioSelection": "computer"})");
        std::filesystem::create_directories(recentMeetings().parent_path());
        std::ofstream(recentMeetings())
            << R"({"version": 1, "meetings": [{"meetingID": "100200300", "title": "Team stand-up", )"
            << R"("passcode": ")" << kSavedEarlier << R"(", "joinTime": 1700000000000, )"
            << R"("clusterWebURL": "https://corvana.example"}]})";
    }

    static std::string contentsOf(const std::filesystem::path& file)
    {
        std::ifstream stream(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

    // What a file says, less what is known not to be a passcode: GStreamer's cache of its plugins lists
    // byte orders as numbers, the big-endian one being 4321.
    static std::string textOf(const std::filesystem::path& file)
    {
        auto text = contentsOf(file);
        if (file.filename().string().rfind("registry.", 0) == 0 &&
            file.parent_path().filename() == "gstreamer-1.0")
            for (const std::string_view byteOrders : {"{ 1234, 4321 }", "{ 4321, 1234 }"})
                for (auto at = text.find(byteOrders); at != std::string::npos; at = text.find(byteOrders, at))
                    text.erase(at, byteOrders.size());
        return text;
    }

    // Whether `text` holds `code` standing on its own, not inside a longer number: the analytics
    // record durations and times whose digits may run through a four-digit passcode.
    static bool holdsAsItsOwn(const std::string& text, const std::string& code)
    {
        const auto digitAt = [&](std::size_t at) {
            return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
        };
        // A digit next to it, or a decimal point with a digit beyond it, makes it part of a number.
        const auto numberAt = [&](std::size_t at, std::size_t beyond) {
            return digitAt(at) || (at < text.size() && text[at] == '.' && digitAt(beyond));
        };
        for (auto at = text.find(code); at != std::string::npos; at = text.find(code, at + 1)) {
            const std::size_t end = at + code.size();
            const bool before = at > 0 && numberAt(at - 1, at >= 2 ? at - 2 : text.size());
            const bool after = numberAt(end, end + 1);
            if (!before && !after)
                return true;
        }
        return false;
    }

    // Every file under the user's configuration, data, state and cache folders that holds `text`, by
    // its path in the home. The keyring's own folder is the Secret Service's, not Corvana's.
    std::vector<std::string> filesHolding(const std::string& text) const
    {
        const auto home = _desktop->home();
        std::vector<std::string> found;
        for (const auto& root :
             {home / ".config", home / ".local" / "share", home / ".local" / "state", home / ".cache"}) {
            if (!std::filesystem::exists(root))
                continue;
            for (auto entry = std::filesystem::recursive_directory_iterator(root);
                 entry != std::filesystem::recursive_directory_iterator(); ++entry) {
                if (entry->is_directory() && entry->path() == home / ".local" / "share" / "keyrings") {
                    entry.disable_recursion_pending();
                    continue;
                }
                if (entry->is_regular_file() && holdsAsItsOwn(textOf(entry->path()), text))
                    found.push_back(std::filesystem::relative(entry->path(), home).string());
            }
        }
        return found;
    }

    // What another program finds in the keyring: `secret-tool lookup service … account …`.
    std::string keyringItem(const std::string& account)
    {
        const auto out = _desktop->folder() / "secret-tool.out";
        std::filesystem::remove(out);
        const pid_t pid = _desktop->spawn(
            {"secret-tool", "lookup", "service", "com.corvananet.zelk", "account", account}, out);
        if (Desktop::waitForExit(pid, 10s) != 0)
            return "<no item>";
        return contentsOf(out);
    }

    void restart()
    {
        ASSERT_EQ(corvana().terminate(), 0) << "Corvana did not quit on SIGTERM";
        _corvana = std::make_unique<Program>(*_desktop);
        ASSERT_TRUE(_corvana->start(CORVANA_PROGRAM));
        ASSERT_TRUE(_corvana->application()) << "Corvana did not come back\n" << _corvana->log();
    }

    void leave()
    {
        clickControl("Leave");
        ASSERT_TRUE(corvana().waitFor("entry", "Meeting ID")) << "back on the guest's dashboard\n"
                                                              << corvana().dump();
    }
};

TEST_F(Passcodes, aTypedPasscodeIsKeptInTheKeyringAloneAndTheMeetingJoinsAgainWithoutTyping)
{
    // At start the list saved earlier gave its passcode to the keyring and kept its meeting.
    ASSERT_TRUE(corvana().waitFor("push button", "JOIN AS GUEST")) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] {
        return contentsOf(recentMeetings()).find(kSavedEarlier) == std::string::npos;
    })) << contentsOf(recentMeetings());
    EXPECT_NE(contentsOf(recentMeetings()).find("100200300"), std::string::npos)
        << contentsOf(recentMeetings());
    EXPECT_EQ(keyringItem("recentMeetingPasscode.100200300"), kSavedEarlier);

    joinAsGuest("300400500", kTyped);
    ASSERT_FALSE(HasFatalFailure());
    leave();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(keyringItem("recentMeetingPasscode.300400500"), kTyped);
    EXPECT_NE(contentsOf(recentMeetings()).find("300400500"), std::string::npos) << "a recent meeting";

    // Quit, so that whatever Corvana keeps is written out, and look through its files.
    restart();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(filesHolding(kTyped), std::vector<std::string>{});
    EXPECT_EQ(filesHolding(kSavedEarlier), std::vector<std::string>{});

    // The next run offers the meeting with its passcode: one click on Join, nothing typed.
    auto guest = corvana().waitFor("push button", "JOIN AS GUEST");
    ASSERT_TRUE(guest) << corvana().dump();
    corvana().click(guest);
    auto meetingID = corvana().waitFor("entry", "Meeting ID");
    auto passcode = corvana().waitFor("entry", "Passcode");
    ASSERT_TRUE(meetingID && passcode) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return meetingID.text() == "300400500" && passcode.text() == kTyped; }))
        << meetingID.text() << " / " << passcode.text();
    auto join = corvana().waitFor("push button", "Join View Join Button");
    ASSERT_TRUE(join) << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return join.hasState("enabled"); })) << corvana().dump();
    corvana().click(join);
    EXPECT_TRUE(corvana().waitFor("push button", "Leave", 30s)) << corvana().dump();
    EXPECT_FALSE(corvana().application().find("label", "This meeting needs a passcode."))
        << "joined without being asked";
    leave();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(filesHolding(kTyped), std::vector<std::string>{});
}

TEST_F(Passcodes, aSignedInUsersPasswordTokenAndPasscodeStayOutOfCorvanasFiles)
{
    signInAsAlice();
    ASSERT_FALSE(HasFatalFailure());
    typeInto("Meeting ID", "300400500");
    typeInto("Passcode", kTyped);
    auto join = corvana().waitFor("push button", "JOIN");
    ASSERT_TRUE(join) << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return join.hasState("enabled"); })) << corvana().dump();
    corvana().click(join);
    // The dashboard asks how to join while no audio choice is saved for her.
    if (auto computerAudio = corvana().waitFor("menu item", "Join with Computer Audio", 10s))
        corvana().click(computerAudio);
    ASSERT_TRUE(corvana().waitFor("panel", "Meeting", 40s)) << corvana().dump();
    leave();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(keyringItem("recentMeetingPasscode.300400500"), kTyped);

    // The session's access token, as the keyring holds it.
    const auto session = keyringItem("userToken");
    std::smatch token;
    ASSERT_TRUE(std::regex_search(session, token, std::regex(R"re("token"\s*:\s*"([^"]+)")re")))
        << "the keyring holds the session";

    restart();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(corvana().waitFor("label", "Alice Andersen")) << "still signed in\n" << corvana().dump();
    for (const auto& secret : {std::string(kTyped), std::string("alice-demo-pass"), token[1].str()})
        EXPECT_EQ(filesHolding(secret), std::vector<std::string>{}) << secret;
}

TEST_F(Passcodes, theUpcomingMeetingsOfASignedInUserAreSavedWithoutTheirPasscodes)
{
    // Bob signs in through his identity provider; his schedule holds 300400500 with its passcode.
    auto email = corvana().waitFor("entry", "Username");
    ASSERT_TRUE(email) << corvana().dump();
    corvana().click(email);
    input().type("bob@corvana.example");
    corvana().click(corvana().waitFor("push button", "NEXT"));
    ASSERT_TRUE(corvana().waitFor("label", "Bob Brennan")) << corvana().dump();
    const auto upcoming = recentMeetings().parent_path() / "upcoming-meetings.json";
    ASSERT_TRUE(waitUntil([&] { return contentsOf(upcoming).find("300400500") != std::string::npos; }))
        << "his upcoming meetings were saved: " << contentsOf(upcoming);
    EXPECT_EQ(filesHolding(kTyped), std::vector<std::string>{});

    restart();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(corvana().waitFor("label", "Bob Brennan")) << "still signed in\n" << corvana().dump();
    EXPECT_EQ(filesHolding(kTyped), std::vector<std::string>{});
}

} // namespace
} // namespace e2e
