// The first-run dialogs beyond the welcome: the notice that the organisation replaced the user's audio
// choice, the reminder of the saved settings after a meeting with audio and video (once, and not
// after the next meeting), and a meeting link opened in a fresh home, whose join takes the audio
// answer of the first-run prompt into the meeting.

#include "tests/e2e/CorvanaTest.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Paula chose computer audio before; her organisation asks for phone audio.
class OnboardingEnterpriseNotice : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }
};

TEST_F(OnboardingEnterpriseNotice, showsThePreferenceTheOrganisationAppliedUntilGotIt)
{
    signIn("paula@phonefirst.example", "alice-demo-pass", "Paula Park");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(corvana().waitFor("label", "Your organization has set your audio preference", 20s))
        << corvana().dump();
    auto applied = corvana().waitFor("label", "Applied Audio Preference");
    ASSERT_TRUE(applied) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return applied.name() == "Phone audio" || applied.text() == "Phone audio"; }))
        << applied.name() << "\n"
        << corvana().dump();
    shoot("enterprise-audio-notice");
    auto gotIt = corvana().waitFor("push button", "GOT IT!");
    ASSERT_TRUE(gotIt) << corvana().dump();
    corvana().click(gotIt);
    EXPECT_TRUE(corvana().waitForGone("label", "Your organization has set your audio preference", 10s))
        << corvana().dump();
}

// A user who never saw the reminder, with video off and computer audio on by default.
class OnboardingReminder : public CorvanaTest {
protected:
    void prepareHome() override
    {
        writeSettings(R"({"ftueShown_preferenceRemind": false, "ftueShown_dashboardMute": false,
                          "HasUserEverJoinedAMeetingWithAudioVideoCapabilitiesBefore": true,
                          "AudioSelection": "computer", "SavedVideoMuteState": true,
                          "SavedAudioMuteState": false})");
    }
    void meetAndLeave()
    {
        joinAsGuest("100200300");
        if (HasFatalFailure())
            return;
        auto leave = wakeControls("Leave");
        ASSERT_TRUE(leave) << corvana().dump();
        corvana().click(leave);
        ASSERT_TRUE(corvana().waitForGone("push button", "Leave", 30s)) << corvana().dump();
    }
    bool reminderSeen() const
    {
        std::ifstream in(_desktop->home() / ".config" / "corvana" / "com.corvananet.Zelk.json");
        const auto settings = nlohmann::json::parse(in, nullptr, false);
        return settings.is_object() && settings.value("ftueShown_preferenceRemind", false);
    }

    // As the X server shows the pointer: over the word "Preferences" of the prompt a hand, as over a
    // link; over the rest of the prompt the text's I-beam; over a label the arrow. Each look is waited
    // for as the one before it changes.
    void expectTheHandOverThePreferencesLink()
    {
        Accessible prompt;
        for (const auto& node : corvana().application().findAll("text"))
            if (node.text().find("go to Preferences") != std::string::npos)
                prompt = node;
        ASSERT_TRUE(prompt) << "the reminder's prompt\n" << corvana().dump();
        const auto text = prompt.text();
        const auto link = prompt.characterExtents(static_cast<int>(text.rfind("Preferences")) + 5);
        const auto plain = prompt.characterExtents(static_cast<int>(text.find("remember")) + 3);
        const auto label = corvana().waitFor("label", "Video: Off").extents();
        ASSERT_FALSE(link.empty() || plain.empty() || label.empty()) << corvana().dump();
        auto lookAfter = [&](const ScreenRect& at, const std::string& before) {
            input().moveTo(at.centerX(), at.centerY());
            std::string now;
            waitUntil([&] {
                now = input().cursorLook();
                return now != before;
            });
            return now;
        };
        input().moveTo(link.centerX(), link.centerY());
        const auto first = input().cursorLook();
        const auto overText = lookAfter(plain, first);
        const auto overLink = lookAfter(link, overText);
        const auto overLabel = lookAfter(label, overLink);
        EXPECT_NE(overLink, overText) << "the link's pointer is not the text's";
        EXPECT_NE(overLink, overLabel) << "the link's pointer is not the arrow";
        EXPECT_NE(overText, overLabel) << "the text's pointer is not the arrow";
        if (const auto space = overLink.find(' '); space != std::string::npos) {
            const auto name = overLink.substr(space + 1);
            EXPECT_TRUE(name == "pointer" || name == "hand2" || name == "hand1" || name == "pointing_hand")
                << name;
        }
    }
};

TEST_F(OnboardingReminder, afterAMeetingWithAudioAndVideoShowsTheSavedSettingsOnce)
{
    meetAndLeave();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(corvana().waitFor("label", "Video: Off", 30s)) << "the reminder\n" << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("label", "Computer Audio: On")) << corvana().dump();
    shoot("preference-reminder");
    auto gotIt = corvana().waitFor("push button", "GOT IT!");
    ASSERT_TRUE(gotIt) << corvana().dump();
    expectTheHandOverThePreferencesLink();
    if (HasFatalFailure())
        return;
    corvana().click(gotIt);
    ASSERT_TRUE(corvana().waitForGone("label", "Video: Off", 10s)) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return reminderSeen(); })) << "its hint is marked for good";

    // The guest dashboard keeps the meeting's fields: the next meeting ends without the reminder.
    auto join = corvana().waitFor("push button", "Join View Join Button", 30s);
    ASSERT_TRUE(join) << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return join.hasState("enabled"); })) << corvana().dump();
    corvana().click(join);
    ASSERT_TRUE(corvana().waitFor("panel", "Meeting", 30s)) << corvana().dump();
    auto leave = wakeControls("Leave");
    ASSERT_TRUE(leave) << corvana().dump();
    corvana().click(leave);
    ASSERT_TRUE(corvana().waitFor("push button", "Join View Join Button", 30s)) << corvana().dump();
    // Past the reminder's delay after the dashboard is back: nothing asks for it again.
    EXPECT_FALSE(corvana().waitFor("label", "Video: Off", 5s)) << corvana().dump();
}

// A meeting link opens Corvana in a fresh home: the welcome dialog and the audio prompt come first,
// and the meeting they held back connects audio as the prompt was answered, without asking again.
class MeetingFromLinkInAFreshHome : public CorvanaTest {
protected:
    bool firstRunDone() const override { return false; }
    std::vector<std::string> launchArguments() const override { return {"qvxb://meet/id/100200300"}; }
};

TEST_F(MeetingFromLinkInAFreshHome, theAudioAnswerOfTheFirstRunReachesTheMeeting)
{
    auto welcome = corvana().waitFor("push button", "GOT IT!", 30s);
    ASSERT_TRUE(welcome) << "the welcome dialog\n" << corvana().dump();
    corvana().click(welcome);
    auto save = corvana().waitFor("push button", "SAVE & CONTINUE", 20s);
    ASSERT_TRUE(save) << "the audio prompt\n" << corvana().dump();
    auto computer = corvana().waitFor("radio button", "Use computer audio");
    ASSERT_TRUE(computer) << corvana().dump();
    corvana().click(computer);
    ASSERT_TRUE(waitUntil([&] { return save.hasState("enabled"); })) << corvana().dump();
    corvana().click(save);
    ASSERT_TRUE(corvana().waitForGone("push button", "SAVE & CONTINUE")) << corvana().dump();

    auto now = corvana().waitFor("push button", "JOIN MEETING NOW", 40s);
    ASSERT_TRUE(now) << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return now.hasState("enabled"); })) << corvana().dump();
    corvana().click(now);
    ASSERT_TRUE(corvana().waitFor("panel", "Meeting", 40s)) << "the meeting window\n" << corvana().dump();
    auto leave = wakeControls("Leave");
    ASSERT_TRUE(leave) << corvana().dump();
    // The meeting's controls are up and steady: an audio question would have come with them.
    ASSERT_TRUE(corvana().waitFor("label", "Team stand-up")) << corvana().dump();
    EXPECT_FALSE(corvana().application().find("label", "Select your audio option"))
        << "the meeting asks for audio again\n"
        << corvana().dump();
    shoot("meeting-from-link-fresh-home");
    corvana().click(leave);
    EXPECT_TRUE(corvana().waitForGone("push button", "Leave"));
}

} // namespace
} // namespace e2e
