// Alice connects her Google calendar from the dashboard: the calendar selection offers it, the
// simulated service's consent page answers for the browser, "Connected to calendar!" shows and goes,
// and her calendar's meetings arrive. After a restart the connection is still there, from the keyring.
//
// The road runs in a copy of the shared world with the owner's calendar import on.

#include "tests/e2e/CorvanaTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace e2e {
namespace {

using namespace std::chrono_literals;

std::string textOf(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Calendar : public CorvanaTest {
protected:
    void prepareHome() override { useWorldWithCalendarImport(); }

    std::filesystem::path upcomingMeetings() const
    {
        return _desktop->home() / ".local" / "share" / "corvana" / "meetings" / "upcoming-meetings.json";
    }
    std::filesystem::path settings() const
    {
        return _desktop->home() / ".config" / "corvana" / "com.corvananet.Zelk.json";
    }

    void restart()
    {
        ASSERT_EQ(corvana().terminate(), 0) << "Corvana did not quit on SIGTERM";
        _corvana = std::make_unique<Program>(*_desktop);
        _logOffset = _corvana->log().size();
        ASSERT_TRUE(_corvana->start(CORVANA_PROGRAM));
        ASSERT_TRUE(_corvana->application()) << "Corvana did not come back";
    }
    std::string logSinceStart() const { return _corvana->log().substr(_logOffset); }

    std::size_t _logOffset = 0;
};

TEST_F(Calendar, aliceConnectsGoogleFromTheDashboardAndKeepsItAfterARestart)
{
    signInAsAlice();
    auto selection = corvana().waitFor("label", "Which calendar do you use for your meetings?");
    ASSERT_TRUE(selection) << "the dashboard offers to connect a calendar\n" << corvana().dump();
    auto next = corvana().waitFor("push button", "Continue");
    ASSERT_TRUE(next) << corvana().dump();
    EXPECT_FALSE(next.hasState("enabled")) << "nothing is chosen yet";
    shoot("calendar-selection");

    auto google = corvana().waitFor("radio button", "Google Calendar");
    ASSERT_TRUE(google) << corvana().dump();
    corvana().click(google);
    ASSERT_TRUE(waitUntil([&] { return next.hasState("enabled"); })) << corvana().dump();
    corvana().click(next);

    // The consent page is answered for the browser, which is never asked to open it.
    auto connected = corvana().waitFor("label", "Connected to calendar!", 20s);
    ASSERT_TRUE(connected) << corvana().dump() << corvana().log();
    shoot("calendar-connected");
    EXPECT_EQ(opened().find("/v1/calendars/google/authorize"), std::string::npos) << opened();
    EXPECT_TRUE(corvana().waitForGone("label", "Connected to calendar!", 10s)) << corvana().dump();
    EXPECT_FALSE(corvana().application().find("label", "Which calendar do you use for your meetings?"));

    // Her calendar's meetings arrive beside the service's own.
    EXPECT_TRUE(
        waitUntil([&] { return textOf(upcomingMeetings()).find("1:1 with Erin") != std::string::npos; }, 20s))
        << textOf(upcomingMeetings());
    EXPECT_EQ(textOf(upcomingMeetings()).find("Budget planning"), std::string::npos)
        << "the Office 365 calendar is not connected";
    // The settings name the connection but hold no calendar token.
    const auto kept = textOf(settings());
    EXPECT_NE(kept.find("GoogleCalendar"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("calendar-"), std::string::npos) << kept;

    // Quit and start again: still connected, from the keyring, and no selection is offered.
    restart();
    ASSERT_TRUE(corvana().waitFor("label", "Alice Andersen")) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] {
        return logSinceStart().find("calendar's connection comes back from the keychain") !=
               std::string::npos;
    })) << logSinceStart();
    EXPECT_FALSE(corvana().application().find("label", "Which calendar do you use for your meetings?"))
        << corvana().dump();
    EXPECT_EQ(logSinceStart().find("calendar's connection was lost"), std::string::npos) << logSinceStart();
    EXPECT_EQ(logSinceStart().find("could not be loaded"), std::string::npos) << logSinceStart();
}

// Outlook, for an account that may use Office 365, connects the Office 365 calendar.
TEST_F(Calendar, aliceConnectsOutlookThroughHerOffice365Calendar)
{
    signInAsAlice();
    auto outlook = corvana().waitFor("radio button", "Outlook");
    ASSERT_TRUE(outlook) << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return outlook.hasState("enabled"); })) << "she may use Office 365\n"
                                                                        << corvana().dump();
    corvana().click(outlook);
    auto next = corvana().waitFor("push button", "Continue");
    ASSERT_TRUE(waitUntil([&] { return next.hasState("enabled"); })) << corvana().dump();
    corvana().click(next);
    // Its success card stands for only 1.5 s, too short to be read back reliably here; the connection
    // and its meetings are what count.
    EXPECT_TRUE(waitUntil(
        [&] { return textOf(upcomingMeetings()).find("Budget planning") != std::string::npos; }, 20s))
        << textOf(upcomingMeetings());
    // The settings are written a moment later.
    EXPECT_TRUE(waitUntil([&] { return textOf(settings()).find("MicrosoftOffice365") != std::string::npos; }))
        << textOf(settings());
    EXPECT_TRUE(corvana().waitForGone("label", "Connected to calendar!", 10s)) << corvana().dump();
    EXPECT_FALSE(corvana().application().find("label", "Which calendar do you use for your meetings?"));
}

// "Remind me later" puts the choice off, and a restart remembers it.
TEST_F(Calendar, aliceIsRemindedLaterAndARestartRemembersIt)
{
    signInAsAlice();
    auto later = corvana().waitFor("push button", "Remind me later");
    ASSERT_TRUE(later) << corvana().dump();
    corvana().click(later);
    EXPECT_TRUE(corvana().waitForGone("label", "Which calendar do you use for your meetings?"))
        << corvana().dump();
    restart();
    ASSERT_TRUE(corvana().waitFor("label", "Alice Andersen")) << corvana().dump();
    EXPECT_FALSE(corvana().waitFor("label", "Which calendar do you use for your meetings?", 3s))
        << "the choice stays put off\n"
        << corvana().dump();
    auto kept = textOf(settings());
    std::erase_if(kept, [](char c) { return c == ' ' || c == '\n'; });
    EXPECT_NE(kept.find("\"CalendarRemindMeLater\":true"), std::string::npos) << kept;
}

} // namespace
} // namespace e2e
