// A moderator of the stand-up (whose enterprise has smart meetings) sees Erin's recording announced and
// running the smart meeting until she stops it; then starts a smart meeting from the top bar, marks a
// highlight beside the call controls and stops it after the confirmation; the side panel's settings
// show the devices and the moderator's settings, and "Always show video and layout controls" keeps the
// call controls up.

#include "tests/e2e/CorvanaTest.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

class RecordingAndSettings : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }
};

TEST_F(RecordingAndSettings, smartMeetingRecordingWhosTalkingAndTheSettingsTab)
{
    joinAsGuest("100200300", "5555");
    // The script's speakers take turns from the start (Erin first): the badge names who talks. A
    // slow join may miss Erin's turn, so any name will do.
    ASSERT_TRUE(waitUntil(
        [&] {
            auto badge = corvana().application().find("label", "Who's Talking");
            const std::string text = badge ? badge.text() : std::string();
            return text.size() > 11 && text.compare(text.size() - 11, 11, " is talking") == 0;
        },
        30s))
        << corvana().dump();

    // Erin starts recording 30 s into the meeting: the announcement says so. The enterprise has smart
    // meetings, which run with the recording: hers runs one, until she stops it 55 s in (announced
    // too). (The pointer keeps the call controls in view, as the top bar fades out of reach with them;
    // the highlight control is not there at all outside a smart meeting.)
    EXPECT_TRUE(keepControlsShownUntil(
        [&](const ScreenRect&) {
            const auto app = corvana().application();
            auto announcement = app.find("label", "Recording Announcement", false);
            return announcement && announcement.text() == "Recording is on" &&
                   app.find("push button", "Stop Smart Meeting", false) &&
                   app.find("push button", "Add Highlight", false);
        },
        45s))
        << corvana().dump();
    wakeControls("Leave");
    shoot("recording-announced");

    // Henry's request to control this desktop (50 s) is turned down.
    auto deny = corvana().waitFor("push button", "Deny RDC", 40s);
    ASSERT_TRUE(deny) << corvana().dump();
    corvana().click(deny);
    EXPECT_TRUE(keepControlsShownUntil(
        [&](const ScreenRect&) {
            const auto app = corvana().application();
            auto announcement = app.find("label", "Recording Announcement", false);
            return announcement && announcement.text() == "Recording stopped" &&
                   app.find("push button", "Start Smart Meeting", false);
        },
        45s))
        << corvana().dump();

    // The top bar offers one, and it starts at once.
    clickControl("Start Smart Meeting");
    if (HasFatalFailure())
        return;
    auto highlight = wakeControls("Add Highlight");
    ASSERT_TRUE(highlight) << "the highlight control shows during the smart meeting\n" << corvana().dump();
    corvana().click(highlight);
    shoot("smart-meeting-highlight");

    // Stopping asks first.
    clickControl("Stop Smart Meeting");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(
        corvana().waitFor("label", "Are you sure you want to stop the smart meeting and recording?", 20s))
        << corvana().dump();
    auto stop = corvana().waitFor("push button", "STOP", 5s);
    if (!stop)
        stop = corvana().waitFor("push button", "Stop", 5s);
    ASSERT_TRUE(stop) << corvana().dump();
    corvana().click(stop);
    EXPECT_TRUE(wakeControls("Start Smart Meeting")) << "the smart meeting ended\n" << corvana().dump();

    // The side panel's settings: devices with their previews, the settings for everyone and the
    // moderator's.
    clickControl("Settings");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(corvana().waitFor("panel", "Settings Panel", 20s)) << corvana().dump();
    for (const char* name : {"Camera Dropdown", "Microphone Dropdown", "Speaker Dropdown"})
        EXPECT_TRUE(corvana().waitFor("combo box", name, 10s)) << name << "\n" << corvana().dump();
    for (const char* name :
         {"Fit video to view", "Always show video and layout controls", "Mute audio on entry",
          "Mute video on entry", "Disable entry and exit notifications", "Lock current meeting"})
        EXPECT_TRUE(corvana().waitFor("check box", name, 10s)) << name << "\n" << corvana().dump();
    for (const char* name : {"People view", "Speaker view", "Gallery view"})
        EXPECT_TRUE(corvana().waitFor("push button", name, 10s)) << name << "\n" << corvana().dump();
    shoot("settings-tab-moderator");

    // With the controls always shown, the bar stays up while the pointer rests.
    auto always = corvana().waitFor("check box", "Always show video and layout controls");
    ASSERT_TRUE(always) << corvana().dump();
    corvana().click(always);
    auto meeting = corvana().waitFor("panel", "Meeting");
    ASSERT_TRUE(meeting);
    const auto window = meeting.extents();
    std::this_thread::sleep_for(6s);
    auto leave = corvana().application().find("push button", "Leave");
    ASSERT_TRUE(leave) << corvana().dump();
    EXPECT_GE(leave.extents().y, window.y) << "the call controls stayed in view\n" << corvana().dump();
}

} // namespace
} // namespace e2e
